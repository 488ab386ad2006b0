// SPDX-License-Identifier: MIT
#include "app/document_hints.h"

#include <QCoreApplication>

QString MarkedCaption(const QString& documentName, const QString& caption) {
    // Qt reads "[*]" as the marker's place and "[*][*]" as the text "[*]": every "[*]" of the
    // name's part is doubled, and the marker's own placeholder follows it.
    QString named = "[" + documentName + "]";
    named.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return named + "[*] - " + caption;
}

QString NewDocumentStatus(const QString& documentPath) {
    // The path goes in as one argument: any "%" it holds stays as it is.
    return QCoreApplication::translate(
               "TFrm",
               "%1 does not exist yet: Save creates it. Open configuration... (Ctrl+O) edits another file.")
        .arg(documentPath);
}

QString EmptyListHint(const QString& documentName) {
    return QCoreApplication::translate("TFrm", "%1 has no groups.\n\n\"New group\" adds one; Open "
                                               "configuration... (Ctrl+O) edits another file.")
        .arg(documentName);
}
