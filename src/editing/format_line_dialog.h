// SPDX-License-Identifier: MIT
// The format line dialog: one field per part of a format line. It is created once and reused;
// the caller loads the fields, shows it modally and writes the fields back on OK.
#pragma once

#include "editing/flat_editors.h"
#include "qt_adapters/text_codec.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

// A file-name field with a browse button. The field never shows a dialog of its own: the
// button reports `browseRequested` and the owner decides what to show.
class FileNameEdit : public ButtonLineEdit {
    Q_OBJECT
public:
    explicit FileNameEdit(QWidget* parent = nullptr);
    // The file name the field holds (bytes), read by the Application value rule.
    std::string FileName(const TextCodec& codec) const;
    // Shows the path, in double quotes when it contains a blank.
    void SetFileName(const std::string& path, const TextCodec& codec);

Q_SIGNALS:
    void browseRequested();
};

class TAFForm : public QDialog {
    Q_OBJECT
public:
    explicit TAFForm(QWidget* parent = nullptr);

    FlatLineEdit* FT;
    FileNameEdit* App;
    FlatLineEdit* Params;
    FlatLineEdit* Desc;
    QCheckBox* SDV;
    QCheckBox* SDT;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    // The filter of the Application field's browse dialog.
    static const char* const kAppFilter;
};
