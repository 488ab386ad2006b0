// SPDX-License-Identifier: MIT
// What the window says about the document it edits: its caption with the modified marker, and
// the hints for a document that does not exist yet or has no groups.
#pragma once

#include <QString>

// "[" + name + "] - " + caption, with Qt's modified marker placeholder right after the name;
// a name that itself holds the placeholder text shows it as it is.
QString MarkedCaption(const QString& documentName, const QString& caption);
// The status bar line for a document that does not exist yet.
QString NewDocumentStatus(const QString& documentPath);
// What the group list shows while it has no entries.
QString EmptyListHint(const QString& documentName);
