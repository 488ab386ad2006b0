// SPDX-License-Identifier: MIT
// Show changes and Restore backup: the differences between two versions of a document as
// lines a user reads (grouped by section, invisible bytes made visible), the view that shows
// them through the Dialogs seam, and the backups of a document in its Cfg_Backup folder. None
// of this writes a file.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <atomic>
#include <string>
#include <vector>

class QListWidget;

// The lines of the view for `before` becoming `after` ("No changes." when they are equal);
// each version's bytes are decoded as the window decodes that document. At most `maxLines`
// changes are listed, then a line says how many more there are. A `stop` that turns true ends
// the comparison early with no lines.
QStringList ChangesLines(const std::string& before, const std::string& after, int maxLines = 10000,
                         const std::atomic<bool>* stop = nullptr);

// Shows the changes that turn `before` into `after` in the difference view titled `title`,
// offering `accept` beside Close (empty: Close only). True when the user chose `accept`.
bool ShowChangesDialog(QWidget* parent, const std::string& before, const std::string& after,
                       const QString& title, const QString& accept);

// The backup copies of a document: files in Cfg_Backup beside it named by a twelve-digit
// stamp of a real date and time, "_" and the document's file name; newest first.
struct BackupCopy {
    std::string path;
    QDateTime stamp;
    qint64 size = 0;
};
struct BackupCopies {
    std::vector<BackupCopy> copies;
    QString error; // why the folder could not be listed; empty when it could
};
BackupCopies ListBackups(const std::string& documentPath);

// The list of backup copies to choose from (objectName `BackupList`): the list `Backups`, and
// "Show changes..." to go on with the chosen one.
class BackupChooser final : public QDialog {
    Q_OBJECT
public:
    BackupChooser(QWidget* owner, const std::vector<BackupCopy>& copies);
    // The chosen copy's path; empty when none is chosen.
    std::string Chosen() const;

private:
    QListWidget* list_ = nullptr;
    std::vector<BackupCopy> copies_;
};
