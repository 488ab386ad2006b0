// SPDX-License-Identifier: MIT
// The commands of the format-line grid that involve other windows: the Application cell's
// choosers, the placeholder menu, the description popup, and the format line dialog opened
// on the focused row. Every modal window goes through the Dialogs seam.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;
class TAFForm;
class TAxCtl;
class TForm1;
class FormatGrid;
class TextCodec;

class FormatLineCommands : public QObject {
    Q_OBJECT
public:
    // `fileChosen` is told the file of every file dialog the commands open (empty when it was
    // cancelled): the main window keeps it as its last chosen file. The dialogs open over
    // `owner`, or over the grid's window when it is null.
    FormatLineCommands(FormatGrid* grid, TForm1* form1, TAxCtl* axCtl, TAFForm* afForm,
                       std::function<void(const QString&)> fileChosen, QWidget* owner);

    QMenu* Mnu; // the placeholder menu of the Parameters cell

    void AppButtonClick();
    void ParamsButtonClick();
    void FSDblClick();
    void DescPopup();
    void DescValidate();
    // A click on the placeholder menu's item with this caption.
    void Resolutionres1Click(const QString& caption);
    // The identifier chosen in the selector for the focused row, or the empty text.
    // `opener` is the window the selector opens from, which it stands above.
    QString SelectAxControl(QWidget* opener);
    // The Application field's browse button in the format line dialog.
    void AppBeforeDialog();

    // The shared browse step for the dialog's Application field. By default it shows
    // the file dialog and makes the chosen file the last chosen file; the main window may
    // replace it with its own handler.
    std::function<void()> BrowseApplication;

private:
    // The grid's rows decode through their document's codec; the dialogs show them through it.
    const TextCodec& Codec() const;
    FormatGrid* grid_;
    TForm1* form1_;
    TAxCtl* axCtl_;
    TAFForm* afForm_;
    std::function<void(const QString&)> fileChosen_;
    QWidget* owner_;
};
