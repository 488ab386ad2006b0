// SPDX-License-Identifier: MIT
// The ActiveX selector: lists every registered type library by its description and hands back
// the chosen library's identifier. The list is read from the registry at the first use and
// kept for the whole run.
#pragma once

#include "editing/typelib_walk.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TAxCtl : public QDialog {
    Q_OBJECT
public:
    using RegistryOpener = std::function<ClassesRoot()>;
    explicit TAxCtl(QWidget* parent = nullptr);

    QListWidget* LB;
    QPlainTextEdit* Memo1;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QLabel* LBEmpty; // why the list is empty; shown only then

    // Shows the selector with the entry whose identifier equals `preselect` (exactly) chosen,
    // else the first; the chosen identifier on OK, the empty text otherwise. The selector
    // stands above the window of `opener` (its own parent's when null).
    QString SelectAxControl(const QString& preselect, QWidget* opener = nullptr);
    // Fills the list from the registry when it is still empty; an empty list says why.
    void FillList();
    // Row of the first entry whose identifier equals `guid` exactly, or -1.
    int FindAxItem(const QString& guid) const;
    void LBClick();
    void LBDblClick();
    // Frees the list's records; called when the main window closes.
    void FormClose();

    const TAXObj* Entry(int row) const;
    // Where the registry is read from; the platform's classes root unless replaced.
    void SetRegistryOpener(RegistryOpener opener) { opener_ = std::move(opener); }

private:
    std::vector<TAXObj> records_;
    RegistryOpener opener_;
};
