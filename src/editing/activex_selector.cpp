// SPDX-License-Identifier: MIT
#include "editing/activex_selector.h"

#include "platform/qt/dialogs.h"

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
} // namespace

TAxCtl::TAxCtl(QWidget* parent)
    : QDialog(parent), LB(new QListWidget(this)), Memo1(new QPlainTextEdit(this)),
      OKButton(new QPushButton(QStringLiteral("OK"), this)),
      CancelButton(new QPushButton(QStringLiteral("Cancel"), this)), opener_(&OpenClassesRoot) {
    setObjectName(QStringLiteral("AxCtl"));
    setWindowTitle(QStringLiteral("Select ActiveX control"));
    LB->setObjectName(QStringLiteral("LB"));
    LB->setSortingEnabled(true);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    OKButton->setDefault(true);

    auto* box = new QGroupBox(QStringLiteral("Registered controls"), this);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(LB, 3);
    boxLayout->addWidget(new QLabel(QStringLiteral("CLSID/File name"), box));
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
    connect(LB, &QListWidget::itemClicked, this, &TAxCtl::LBClick);
    connect(LB, &QListWidget::currentRowChanged, this, &TAxCtl::LBClick);
    connect(LB, &QListWidget::itemDoubleClicked, this, &TAxCtl::LBDblClick);
}

QString TAxCtl::SelectAxControl(const QString& preselect) {
    FillList();
    const int found = FindAxItem(preselect);
    LB->setCurrentRow(found >= 0 ? found : (LB->count() > 0 ? 0 : -1));
    LBClick();
    if (Dialogs::instance().exec(this) != QDialog::Accepted) return QString();
    const TAXObj* entry = Entry(LB->currentRow());
    return entry ? QString::fromStdString(entry->Guid) : QString();
}

void TAxCtl::FillList() {
    if (LB->count() > 0) return;
    records_.clear();
    const std::unique_ptr<RegistryKeys> registry = opener_ ? opener_() : nullptr;
    if (!registry) return;
    records_ = ListTypeLibraries(*registry).entries;
    for (size_t i = 0; i < records_.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(records_[i].Description));
        item->setData(kRecordRole, static_cast<int>(i));
        LB->addItem(item);
    }
}

const TAXObj* TAxCtl::Entry(int row) const {
    const QListWidgetItem* item = row >= 0 ? LB->item(row) : nullptr;
    if (!item) return nullptr;
    const int record = item->data(kRecordRole).toInt();
    return record >= 0 && record < static_cast<int>(records_.size()) ? &records_[record] : nullptr;
}

int TAxCtl::FindAxItem(const QString& guid) const {
    const std::string wanted = guid.toStdString();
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
    LB->clear();
    records_.clear();
}
