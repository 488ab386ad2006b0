// SPDX-License-Identifier: MIT
#include "editing/activex_selector.h"

#include "qt_adapters/dialog_frame.h"
#include "qt_adapters/dialogs.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Each list line carries the position of its record in records_.
constexpr int kRecordRole = Qt::UserRole + 1;

// A list line sorted as a reader sorts: by its text without regard to letter case ("alpha"
// beside "Alpha", not after "Zeta"); texts that differ in case alone keep a fixed order.
class LibraryLine final : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    // Orders by case-insensitive text first, and only on a tie by plain QString order, so "Alpha"
    // precedes "alpha" ('A' is 65, 'a' is 97) while both precede "Zeta".
    bool operator<(const QListWidgetItem& other) const override {
        const int order = text().compare(other.text(), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : text() < other.text();
    }
};

// Turns the stored path into the platform's own separators for display, so a Windows user sees
// backslashes.
QString ShownPath(const std::string& path) {
    return QDir::toNativeSeparators(QString::fromStdString(path));
}

// Why a list read from `source` holds no line, in the user's terms: where the list was looked
// for and what to do about it.
QString EmptyListReason(const RegistrySource& source, bool complete) {
    using Kind = RegistrySource::Kind;
    // Every file the listing read, joined below with " or " when there were several.
    QStringList read;
    for (const std::string& file : source.read)
        read << ShownPath(file);
    QString reason;
    // The checks run in order: a given or system source has one message; any file read means it
    // simply held no libraries; only when nothing was read does the reason depend on the file or
    // the Wine prefix lookup.
    if (source.kind == Kind::Given) {
        reason = TAxCtl::tr("No type libraries are listed.");
    } else if (source.kind == Kind::System) {
        reason = TAxCtl::tr("No type libraries are registered in the system registry.");
    } else if (!read.isEmpty()) {
        reason = TAxCtl::tr("No type libraries are registered in %1.").arg(read.join(TAxCtl::tr(" or ")));
    } else if (source.kind == Kind::File) {
        reason =
            TAxCtl::tr("The registry file %1 named by FILTER_CFG_REGISTRY cannot be read: %2.")
                .arg(ShownPath(source.location), source.error.empty() ? TAxCtl::tr("it does not exist")
                                                                      : QString::fromStdString(source.error));
    } else if (source.location.empty()) {
        reason = TAxCtl::tr("No Wine prefix was found: neither WINEPREFIX nor HOME is set.");
    } else if (!source.error.empty()) {
        reason = TAxCtl::tr("The Wine prefix %1 cannot be read: %2.")
                     .arg(ShownPath(source.location), QString::fromStdString(source.error));
    } else {
        reason = TAxCtl::tr("No Wine prefix was found at %1: it holds neither system.reg nor user.reg. "
                            "Set WINEPREFIX to the prefix where the ActiveX controls are installed.")
                     .arg(ShownPath(source.location));
    }
    // An incomplete walk keeps the reason above and adds that reading stopped early.
    if (!complete) reason += QLatin1Char(' ') + TAxCtl::tr("Reading stopped at a damaged entry.");
    return reason;
}

} // namespace

// opener_ starts at OpenClassesRoot, so the platform registry is read unless SetRegistryOpener
// replaces it before the first FillList.
TAxCtl::TAxCtl(QWidget* parent)
    : QDialog(parent, DialogFrameFlags()), LB(new QListWidget(this)), Memo1(new QPlainTextEdit(this)),
      OKButton(new QPushButton(tr("OK"), this)), CancelButton(new QPushButton(tr("Cancel"), this)),
      LBEmpty(new QLabel(this)), opener_(&OpenClassesRoot) {
    setObjectName(QStringLiteral("AxCtl"));
    setWindowTitle(tr("Select ActiveX control"));
    LB->setObjectName(QStringLiteral("LB"));
    // Sorting uses LibraryLine's operator<, so rows no longer match positions in records_; each
    // item carries its record's position under kRecordRole instead.
    LB->setSortingEnabled(true);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    OKButton->setDefault(true);
    LBEmpty->setObjectName(QStringLiteral("LBEmpty"));
    LBEmpty->setWordWrap(true);
    LBEmpty->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Hidden until FillList finds no line to show.
    LBEmpty->hide();

    auto* box = new QGroupBox(tr("Registered controls"), this);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(LBEmpty);
    // The list takes three parts of the box's spare height, the identifier text one.
    boxLayout->addWidget(LB, 3);
    boxLayout->addWidget(new QLabel(tr("CLSID/File name"), box));
    boxLayout->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
    setFixedSize(381, 311);

    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Clicks and current-row changes both refresh the text, so moving with the keyboard updates it
    // too.
    connect(LB, &QListWidget::itemClicked, this, &TAxCtl::LBClick);
    connect(LB, &QListWidget::currentRowChanged, this, &TAxCtl::LBClick);
    connect(LB, &QListWidget::itemDoubleClicked, this, &TAxCtl::LBDblClick);
}

QString TAxCtl::SelectAxControl(const QString& preselect, QWidget* opener) {
    // The list is filled before the lookup, because FindAxItem searches the list's rows.
    FillList();
    const int found = FindAxItem(preselect);
    // With no match the first row is chosen; an empty list gets row -1, which Entry turns into no
    // record.
    LB->setCurrentRow(found >= 0 ? found : (LB->count() > 0 ? 0 : -1));
    // Called directly because setCurrentRow emits no signal when the row is already current, and
    // the text must still match it.
    LBClick();
    // The selector stands on the window it was opened from: transient for it, and on top
    // while that window stays on top (the format line dialog does), or it opens behind it and
    // the dialog looks frozen. It goes back to its own parent afterwards, which owns it.
    QWidget* home = parentWidget();
    QWidget* above = opener ? opener->window() : home;
    if (above != home) setParent(above, DialogFrameFlagsOver(above));
    const int result = Dialogs::Instance().Exec(this);
    // Goes back to its own parent with its usual flags, so the next call starts from the same
    // state.
    if (above != home) setParent(home, DialogFrameFlags());
    if (result != QDialog::Accepted) return QString();
    // The row current when the dialog closes decides the result; no record gives the empty text.
    const TAXObj* entry = Entry(LB->currentRow());
    return entry ? QString::fromStdString(entry->Guid) : QString();
}

void TAxCtl::FillList() {
    // A filled list is kept, so the registry is read once per run; FormClose empties it, and the
    // next call reads it again.
    if (LB->count() > 0) return;
    records_.clear();
    // Without an opener the root is default-built; when it has no keys the listing stays empty and
    // the empty-list reason explains it.
    const ClassesRoot root = opener_ ? opener_() : ClassesRoot();
    TypeLibListing listing;
    if (root.keys) listing = ListTypeLibraries(*root.keys);
    records_ = std::move(listing.entries);
    for (size_t i = 0; i < records_.size(); ++i) {
        auto* item = new LibraryLine(QString::fromStdString(records_[i].Description));
        // Stores the record's position so Entry can find it after sorting moves the row.
        item->setData(kRecordRole, static_cast<int>(i));
        LB->addItem(item);
    }
    // The reason is set only for an empty list and cleared otherwise, so a stale message never
    // stays visible.
    LBEmpty->setText(LB->count() == 0 ? EmptyListReason(root.source, listing.complete) : QString());
    LBEmpty->setVisible(LB->count() == 0);
}

const TAXObj* TAxCtl::Entry(int row) const {
    // A negative row, as given when nothing is current, means no record.
    const QListWidgetItem* item = row >= 0 ? LB->item(row) : nullptr;
    if (!item) return nullptr;
    // A row whose stored position is outside records_ is treated as having no record, so a stale
    // item never indexes past the vector.
    const int record = item->data(kRecordRole).toInt();
    return record >= 0 && record < static_cast<int>(records_.size()) ? &records_[record] : nullptr;
}

int TAxCtl::FindAxItem(const QString& guid) const {
    const std::string wanted = guid.toStdString();
    // Compares the UTF-8 bytes exactly, so identifiers differing only in letter case do not match.
    for (int row = 0; row < LB->count(); ++row)
        if (const TAXObj* entry = Entry(row); entry && entry->Guid == wanted) return row;
    return -1;
}

void TAxCtl::LBClick() {
    const TAXObj* entry = Entry(LB->currentRow());
    Memo1->setPlainText(entry ? QString::fromStdString(entry->Guid + "\n" + entry->FileName) : QString());
}

void TAxCtl::LBDblClick() {
    accept();
}

void TAxCtl::FormClose() {
    // Items go before records, so no remaining row points into an empty records_.
    LB->clear();
    records_.clear();
}
