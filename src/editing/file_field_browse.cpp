// SPDX-License-Identifier: MIT
#include "editing/file_field_browse.h"

#include "qt_adapters/dialog_filter.h"
#include "qt_adapters/dialogs.h"

#include <QCoreApplication>
#include <QLineEdit>

QString BrowseTitle(BrowseField field) {
    switch (field) {
    case BrowseField::ThumbFile:
        return QCoreApplication::translate("BrowseField", "Open a file for thumbnail preview");
    case BrowseField::Application:
        return QCoreApplication::translate("BrowseField", "Select an application");
    case BrowseField::PluginModule:
        // PluginModule has no case body of its own and takes the title after the switch.
        break;
    }
    return QCoreApplication::translate("BrowseField", "Select Plugin Module");
}

QString ProposedFileName(const QString& fieldText) {
    // Text holding a "%" proposes no name at all, instead of passing the placeholder to the dialog
    // as a path.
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
    // A filter marked for translation in this context is shown in the user's language.
    const QString shownFilter = QCoreApplication::translate("BrowseField", std::string(filter).c_str());
    request.filter = QString::fromStdString(DialogFilter(shownFilter.toStdString()));
    request.defaultSuffix = defaultExt;
    const QString chosen = Dialogs::Instance().OpenFile(field, request);
    // An empty result counts as a cancel, and the field keeps its text.
    if (chosen.isEmpty()) return std::nullopt;
    // The quoting rule matches QuotedWhenBlank: `C:\My App\x.exe` shows as `"C:\My App\x.exe"`,
    // while the returned path stays unquoted.
    field->setText(chosen.contains(u' ') ? QStringLiteral("\"%1\"").arg(chosen) : chosen);
    return chosen;
}
