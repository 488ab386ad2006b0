// SPDX-License-Identifier: MIT
// The browse step shared by the file-name fields (plugin module, thumbnail file, Application):
// the field's own dialog never shows; one file-open dialog titled for the field does.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;

// The file-name fields that share the browse step.
enum class BrowseField { PluginModule, ThumbFile, Application };

QString BrowseTitle(BrowseField field);
// The name proposed to the dialog: the field's text without double quotes, or nothing when the
// text holds a "%" (a placeholder or an environment reference).
QString ProposedFileName(const QString& fieldText);
// Shows the dialog owned by the field; on a choice the field shows the path (in double quotes
// when it contains a blank) and the path is returned; nothing when cancelled.
std::optional<QString> BrowseFileField(QLineEdit* field, BrowseField which, const QString& initialFolder,
                                       const QString& defaultExt, std::string_view filter);
