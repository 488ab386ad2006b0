// SPDX-License-Identifier: MIT
// The order of the group list: the collation of the user's language, then, for texts that it
// finds equal, their code points, then the order in which the texts were given. Two passes give
// it: the plain one sorts by collation keys and is the reference; the tuned one
// (group_list_order_tuned.cpp) gives the same order and is what the list uses.
#pragma once

#include <QCollator>
#include <QLocale>
#include <QString>
#include <span>
#include <vector>

// The language whose collation orders the list.
QLocale GroupListLocale();

// True when `a` comes before `b` by collation, then code points; false for equal texts.
bool GroupTextBefore(const QCollator& collator, const QString& a, const QString& b);

// The positions of `texts` in list order.
std::vector<int> GroupListOrderPlain(std::span<const QString> texts, const QCollator& collator);
std::vector<int> GroupListOrderTuned(std::span<const QString> texts, const QCollator& collator);
