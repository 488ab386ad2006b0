// SPDX-License-Identifier: MIT
#include "app/changes_view.h"

#include "app/text_bridge.h"
#include "config/document_diff.h"
#include "qt_adapters/dialog_frame.h"
#include "qt_adapters/dialogs.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The texts of the view, under one translation context.
class ChangesView {
    // Gives the class a static tr() under the "ChangesView" context, so the free functions below
    // translate without being QObjects.
    Q_DECLARE_TR_FUNCTIONS(ChangesView)
};

using config::DocumentChange;
using Kind = DocumentChange::Kind;

// Empty bytes read as "(empty)" so a blank value is not an invisible gap. Otherwise
// config::Visible splits the bytes into pieces. Mark pieces (the signs listed in the dialog's
// note) are UTF-8 and taken as they are; every other piece decodes through the codec of the
// version it came from.
QString Shown(const TextCodec& codec, std::string_view bytes) {
    if (bytes.empty()) return ChangesView::tr("(empty)");
    QString shown;
    for (const config::VisiblePiece& piece : config::Visible(bytes, codec.IsUtf8()))
        shown += piece.mark
                     ? QString::fromUtf8(piece.bytes.data(), static_cast<qsizetype>(piece.bytes.size()))
                     : Ui(codec, piece.bytes);
    return shown;
}

QString EndShown(std::string_view end) {
    // front() needs VisibleLineEnd to give at least one piece for every end it is handed.
    const std::string marks = config::VisibleLineEnd(end).front().bytes;
    return QString::fromUtf8(marks.data(), static_cast<qsizetype>(marks.size()));
}

// The old values and old key spelling decode with `was`, all else with `now`, because each
// version's bytes decode as that version's document does. Section, mark, added and removed kinds
// return at once; KeyChanged, KeyMoved, FormatChanged and LineEnd break out of the switch so a
// line end change can be added below.
QString Line(const DocumentChange& c, const TextCodec& was, const TextCodec& now) {
    const QString section =
        c.hasHeader ? "[" + Ui(now, c.section) + "]" : ChangesView::tr("(before the first section)");
    const QString key = Ui(now, c.key);
    const QString before = Shown(was, c.before), after = Shown(now, c.after);
    // A key spelled anew shows both spellings.
    const bool respelled = c.kind == Kind::KeyChanged && c.keyBefore != c.key;
    QString line;
    switch (c.kind) {
    case Kind::SectionAdded:
        return ChangesView::tr("%1 added").arg(section);
    case Kind::SectionRemoved:
        return ChangesView::tr("%1 removed").arg(section);
    case Kind::SectionMoved:
        return ChangesView::tr("%1 moved").arg(section);
    case Kind::ByteOrderMark:
        return c.after.empty() ? ChangesView::tr("Byte order mark removed")
                               : ChangesView::tr("Byte order mark added");
    case Kind::KeyChanged:
        line =
            respelled
                ? ChangesView::tr("%1: %2=%3 → %4=%5").arg(section, Ui(was, c.keyBefore), before, key, after)
                : ChangesView::tr("%1: %2 %3 → %4").arg(section, key, before, after);
        break;
    case Kind::KeyAdded:
        return ChangesView::tr("%1: %2 added: %3").arg(section, key, after);
    case Kind::KeyRemoved:
        return ChangesView::tr("%1: %2 removed (was %3)").arg(section, key, before);
    case Kind::KeyMoved:
        line = ChangesView::tr("%1: %2 moved").arg(section, key);
        break;
    case Kind::FormatChanged:
        // The format number is an int, so the arguments are chained: section fills %1, the number
        // %2, then the values fill %3 and %4.
        line = ChangesView::tr("%1: format line %2: %3 → %4")
                   .arg(section)
                   .arg(c.formatNumber)
                   .arg(before, after);
        break;
    case Kind::FormatAdded:
        return ChangesView::tr("%1: format line %2 added: %3").arg(section).arg(c.formatNumber).arg(after);
    case Kind::FormatRemoved:
        return ChangesView::tr("%1: format line %2 removed: %3").arg(section).arg(c.formatNumber).arg(before);
    case Kind::LineAdded:
        return ChangesView::tr("%1: line added: %2").arg(section, after);
    case Kind::LineRemoved:
        return ChangesView::tr("%1: line removed: %2").arg(section, before);
    case Kind::LineEnd:
        line = ChangesView::tr("%1: line %2").arg(section, after);
        break;
    }
    // Only the kinds that break out of the switch reach here; when the ends differ, the marks of
    // the old and the new end are appended in parentheses.
    if (c.beforeEnd != c.afterEnd)
        line =
            ChangesView::tr("%1 (line end %2 → %3)").arg(line, EndShown(c.beforeEnd), EndShown(c.afterEnd));
    return line;
}

// Twelve digits of a real local date and time (two-digit year of this century), "_", the name.
std::optional<QDateTime> StampOf(const QString& fileName, const QString& documentName) {
    // Static, so the pattern is compiled once; six two-digit groups give year, month, day, hour,
    // minute and second.
    static const QRegularExpression stamp("^(\\d{2})(\\d{2})(\\d{2})(\\d{2})(\\d{2})(\\d{2})_");
    const QRegularExpressionMatch match = stamp.match(fileName);
    // Twelve digits and "_" take 13 characters, so the rest of the name must equal the document's
    // file name exactly.
    if (!match.hasMatch() || fileName.mid(13) != documentName) return std::nullopt;
    auto part = [&](int i) { return match.captured(i).toInt(); };
    const QDate date(2000 + part(1), part(2), part(3));
    const QTime time(part(4), part(5), part(6));
    // QDate and QTime reject impossible values such as month 13 or hour 25, and such a file is not
    // taken as a backup.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time);
}

} // namespace

QStringList ChangesLines(const std::string& before, const std::string& after, int maxLines,
                         const std::atomic<bool>* stop) {
    const std::vector<DocumentChange> changes = config::DiffDocuments(before, after, stop);
    // A stop during the comparison gives no lines at all, never a partial list.
    if (stop && *stop) return {};
    if (changes.empty()) return {ChangesView::tr("No changes.")};
    // Each version gets its own codec, since the two versions may be encoded differently.
    const TextCodec was = TextCodec::For(before), now = TextCodec::For(after);
    QStringList lines;
    // For example, 10005 changes with maxLines 10000 give 10000 lines and then "... and 5 more
    // changes", with %n choosing the plural form.
    const int shown = std::min<int>(maxLines, static_cast<int>(changes.size()));
    for (int i = 0; i < shown; ++i)
        lines << Line(changes[static_cast<std::size_t>(i)], was, now);
    if (static_cast<int>(changes.size()) > shown)
        lines << ChangesView::tr("... and %n more changes", nullptr,
                                 static_cast<int>(changes.size()) - shown);
    return lines;
}

bool ShowChangesDialog(QWidget* parent, const std::string& before, const std::string& after,
                       const QString& title, const QString& accept) {
    Dialogs::ChangesRequest request;
    request.title = title;
    request.accept = accept;
    request.note = ChangesView::tr("⇥ TAB, · blank at the end of a line, \\r CR, \\n LF, ∅ no line end, "
                                   "<xx> a byte that is not text (hexadecimal)");
    // The texts are shared with the thread that compares them, never copied again.
    auto texts = std::make_shared<const std::pair<std::string, std::string>>(before, after);
    request.lines = [texts](const std::atomic<bool>& stop) {
        return ChangesLines(texts->first, texts->second, 10000, &stop);
    };
    // Only Yes counts as choosing `accept`; Close or any other answer gives false.
    return Dialogs::Instance().Changes(parent, request) == Dialogs::Answer::Yes;
}

BackupCopies ListBackups(const std::string& documentPath) {
    BackupCopies result;
    const QFileInfo document(PathText(documentPath));
    const QString folder = QDir(document.absolutePath()).filePath("Cfg_Backup");
    const QFileInfo info(folder);
    // A missing folder gets its own message, because there is no folder before the first save.
    if (!info.exists()) {
        result.error = ChangesView::tr("There is no backup folder %1 yet: the first save after opening a "
                                       "document leaves its backup there.")
                           .arg(QDir::toNativeSeparators(folder));
        return result;
    }
    // Listing the folder's entries needs it to be a directory with both read and execute (search)
    // permission.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        result.error =
            ChangesView::tr("The backup folder %1 cannot be read.").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    // Hidden files are listed too; any file whose name does not match the stamp pattern is
    // skipped.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files) {
        if (const auto stamp = StampOf(file.fileName(), document.fileName()))
            result.copies.push_back({PathBytes(file.absoluteFilePath()), *stamp, file.size()});
    }
    // Ordered by the parsed stamp, newest first.
    std::stable_sort(result.copies.begin(), result.copies.end(),
                     [](const BackupCopy& a, const BackupCopy& b) { return a.stamp > b.stamp; });
    // A folder that exists but holds no matching copy still yields an error text beside the empty
    // list.
    if (result.copies.empty())
        result.error = ChangesView::tr("The backup folder %1 holds no backup of %2.")
                           .arg(QDir::toNativeSeparators(folder), document.fileName());
    return result;
}

// copies_ is kept in the same order as the rows, so Chosen can map a row index straight to a copy.
BackupChooser::BackupChooser(QWidget* owner, const std::vector<BackupCopy>& copies)
    : QDialog(owner, DialogFrameFlagsOver(owner)), copies_(copies) {
    setObjectName("BackupList");
    setWindowTitle(tr("Restore backup"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Backups of the document, newest first:"));
    list_ = new QListWidget;
    list_->setObjectName("Backups");
    label->setBuddy(list_);
    const QLocale locale;
    for (const BackupCopy& copy : copies_)
        list_->addItem(
            tr("%1    %2 bytes").arg(copy.stamp.toString("yyyy-MM-dd HH:mm:ss"), locale.toString(copy.size)));
    // Makes the newest copy current without a click; on an empty list no row becomes current and
    // Chosen gives an empty path.
    list_->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox;
    QPushButton* show = buttons->addButton(tr("Show changes..."), QDialogButtonBox::AcceptRole);
    show->setObjectName("ShowBackupChanges");
    show->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName("BackupCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click on a row accepts the dialog like the default button.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(label);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    resize(420, 300);
}

std::string BackupChooser::Chosen() const {
    // currentRow is -1 when no row is current, and the bounds check turns that into an empty path.
    const int row = list_->currentRow();
    return row >= 0 && row < static_cast<int>(copies_.size()) ? copies_[static_cast<std::size_t>(row)].path
                                                              : std::string();
}
