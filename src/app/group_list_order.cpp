// SPDX-License-Identifier: MIT
// The list order, plainly: a collation key per text and a stable sort by them. This is the
// reference that the tuned pass (group_list_order_tuned.cpp) is checked against.
#include "app/group_list_order.h"

#include <QCollatorSortKey>
#include <algorithm>
#include <numeric>

QLocale GroupListLocale() {
    // The "C" locale names no language and would compare code points alone, which puts DOCX
    // before DOC|RTF; English collation stands in for it.
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

bool GroupTextBefore(const QCollator& collator, const QString& a, const QString& b) {
    const int collated = collator.compare(a, b);
    return collated != 0 ? collated < 0 : a < b;
}

std::vector<int> GroupListOrderPlain(std::span<const QString> texts, const QCollator& collator) {
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const QString& text : texts)
        keys.push_back(collator.sortKey(text));
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int collated = keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]);
        return collated != 0 ? collated < 0 : texts[static_cast<size_t>(a)] < texts[static_cast<size_t>(b)];
    });
    return order;
}
