// SPDX-License-Identifier: MIT
#include "editing/file_field_browse.h"

#include "qt_adapters/dialog_filter.h"
#include "qt_adapters/dialogs.h"

#include <QLineEdit>

QString BrowseTitle(BrowseField field) {
    switch (field) {
    case BrowseField::ThumbFile:
        return QStringLiteral("Open a file for thumbnail preview");
    case BrowseField::Application:
        return QStringLiteral("Select an application");
    case BrowseField::PluginModule:
        break;
    }
    return QStringLiteral("Select Plugin Module");
}

QString ProposedFileName(const QString& fieldText) {
    if (fieldText.contains(u'%')) return QString();
    QString name = fieldText;
    name.remove(u'"');
    return name;
}

std::optional<QString> BrowseFileField(QLineEdit* field, BrowseField which, const QString& initialFolder,
                                       const QString& defaultExt, std::string_view filter) {
    Dialogs::FileRequest request;
    request.title = BrowseTitle(which);
    request.folder = initialFolder;
    request.fileName = ProposedFileName(field->text());
    request.filter = QString::fromStdString(DialogFilter(filter));
    request.defaultSuffix = defaultExt;
    const QString chosen = Dialogs::instance().openFile(field, request);
    if (chosen.isEmpty()) return std::nullopt;
    field->setText(chosen.contains(u' ') ? QStringLiteral("\"%1\"").arg(chosen) : chosen);
    return chosen;
}
