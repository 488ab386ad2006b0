// SPDX-License-Identifier: MIT
#include "app/document_hints.h"

QString MarkedCaption(const QString& documentName, const QString& caption) {
    // Qt reads "[*]" as the marker's place and "[*][*]" as the text "[*]": every "[*]" of the
    // name's part is doubled, and the marker's own placeholder follows it.
    QString named = "[" + documentName + "]";
    named.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return named + "[*] - " + caption;
}

QString NewDocumentStatus(const QString& documentPath) {
    return documentPath +
           " does not exist yet: Save creates it. Open configuration... (Ctrl+O) edits another file.";
}

QString EmptyListHint(const QString& documentName) {
    return documentName +
           " has no groups.\n\n\"New group\" adds one; Open configuration... (Ctrl+O) edits another file.";
}
