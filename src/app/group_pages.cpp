// SPDX-License-Identifier: MIT
// The group pages: their controls, placed and named, the group section shown and collected,
// and the handlers of the group page's own controls.
#include "app/group_pages.h"

#include "app/control_builders.h"
#include "app/text_bridge.h"
#include "editing/file_field_browse.h"
#include "editing/format_grid.h"
#include "editing/format_line_commands.h"
#include "editing/format_line_dialog.h"
#include "editing/group_edit_rules.h"
#include "qt_adapters/dialog_filter.h"
#include "qt_adapters/dialog_path.h"
#include "qt_adapters/dialogs.h"
#include "qt_adapters/translations.h"
#include "support/paths.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace {

int ItemIndex(const QComboBox* box, int index) {
    return index >= 0 && index < box->count() ? index : -1;
}

Dialogs::FileRequest OpenFileRequest(const QString& last, const QString& filter) {
    Dialogs::FileRequest request;
    request.title = QCoreApplication::translate("GroupPage", "Open File");
    request.folder = PathText(PathOfFile(PathBytes(last)));
    request.fileName = last;
    request.filter = filter;
    return request;
}

} // namespace

ElidedTitleBox::ElidedTitleBox(const QString& title) : QGroupBox(title) {}

QSize ElidedTitleBox::minimumSizeHint() const {
    // The height the caption needs stays; the width is what the contents need. A long group
    // name in the caption would otherwise widen the whole window, off the screen.
    const QSize base = QGroupBox::minimumSizeHint();
    const int contents = layout() ? layout()->totalMinimumSize().width() : 0;
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    option.text.clear();
    const int frame = style()->sizeFromContents(QStyle::CT_GroupBox, &option, QSize(), this).width();
    return {std::max(contents, frame), base.height()};
}

QString ElidedTitleBox::ShownTitle() const {
    // The style places the caption a margin in from the left; the same margin stays free on the
    // right, so the caption never runs into the frame's corner.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    option.text = QStringLiteral("X");
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    const int padding = label.width() - fontMetrics().horizontalAdvance(option.text);
    const int room = width() - 2 * label.left() - padding;
    return fontMetrics().elidedText(title(), Qt::ElideMiddle, std::max(room, 0));
}

void ElidedTitleBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    option.text = ShownTitle();
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

GroupPage::GroupPage(GroupPageHost& host, TForm1* form1, TAxCtl* axCtl, TAFForm* afForm)
    : host_(host), afForm_(afForm) {
    setObjectName("EditExt");
    Ext = Named(new QLineEdit, "Ext");
    Exts = List("Exts", {});
    // Its width is set by a number of characters (FillBrw), never measured over every name.
    Exts->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    PUBE = Named(new QPushButton(tr("&Pickup...")), "PUBE");
    CData = Named(new QGroupBox(tr("Common")), "CData");
    auto* cdataForm = new QFormLayout(CData);
    cdataForm->addRow(tr("Extensions:"), Ext);
    cdataForm->addRow(Buddy(tr("&Borrow settings from: "), Exts), Row({Exts, PUBE}));

    Pattern = Named(new QPlainTextEdit, "Pattern");
    Pattern->setMaximumHeight(70);
    // Tab moves on to the next control, as in every other field: a TAB typed into a pattern
    // would be stored in the file as part of it.
    Pattern->setTabChangesFocus(true);
    PUB = Named(new QPushButton(tr("P&ickup...")), "PUB");
    HS = UnlimitedSpin("HS", 1024);
    Res = UnlimitedSpin("Res", 100);
    PCount = Named(new QLineEdit, "PCount");
    FT = List("FT",
              {tr("No fit"), tr("Fit to window"), tr("Fit to window width"), tr("Fit to window height")});
    DWE = UnlimitedSpin("DWE", 0);
    DHE = UnlimitedSpin("DHE", 0);
    GenE = Named(new ElidedTitleBox(tr("General settings for file")), "GenE");
    auto* genGrid = new QGridLayout(GenE);
    genGrid->addWidget(Buddy(tr("Pattern:"), Pattern), 0, 0);
    genGrid->addWidget(Pattern, 0, 1, 1, 3);
    genGrid->addWidget(PUB, 0, 4);
    genGrid->addWidget(Buddy(tr("Header Size:"), HS), 1, 0);
    genGrid->addWidget(Row({HS, new QLabel(tr("bytes"))}), 1, 1);
    genGrid->addWidget(Buddy(tr("Resolution"), Res), 1, 2);
    genGrid->addWidget(Res, 1, 3);
    genGrid->addWidget(Buddy(tr("Page count:"), PCount), 2, 0);
    genGrid->addWidget(PCount, 2, 1);
    genGrid->addWidget(Buddy(tr("Image fit type:"), FT), 2, 2);
    genGrid->addWidget(FT, 2, 3);
    genGrid->addWidget(Buddy(tr("Default width"), DWE), 3, 0);
    genGrid->addWidget(Row({DWE, new QLabel("px")}), 3, 1);
    genGrid->addWidget(Buddy(tr("Default height"), DHE), 3, 2);
    genGrid->addWidget(Row({DHE, new QLabel("px")}), 3, 3);
    // A field in a row with its unit or button is not beside its label, where a screen reader
    // looks for the label: it carries the label's name itself.
    Exts->setAccessibleName(tr("Borrow settings from"));
    HS->setAccessibleName(tr("Header Size"));
    DWE->setAccessibleName(tr("Default width"));
    DHE->setAccessibleName(tr("Default height"));

    SE = Named(new QPushButton(tr("Set it!")), "SE");
    SE->setVisible(false);
    FS = new FormatGrid;
    FLB = Named(new QGroupBox(tr("Format Lines")), "FLB");
    auto* flbLayout = new QVBoxLayout(FLB);
    flbLayout->addWidget(FS);

    auto* editLayout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(CData, 1);
    top->addWidget(SE);
    editLayout->addLayout(top);
    editLayout->addWidget(GenE);
    editLayout->addWidget(FLB, 1);

    commands_ = new FormatLineCommands(
        FS, form1, axCtl, afForm, [this](const QString& file) { host_.RememberChosenFile(file); }, nullptr);
    commands_->BrowseApplication = [this] { ZTPBeforeDialog(); };
    connect(SE, &QPushButton::clicked, this, &GroupPage::SEClick);
    connect(Ext, &QLineEdit::textChanged, this, &GroupPage::ExtChange);
    connect(Exts, &QComboBox::activated, this, &GroupPage::ExtsChange);
    connect(PUBE, &QPushButton::clicked, this, &GroupPage::PUBEClick);
    connect(PUB, &QPushButton::clicked, this, &GroupPage::PUBClick);
}

QString GroupPage::ExtText() const {
    return Ext->text();
}

void GroupPage::ResetEdExt() {
    Ext->clear();
    {
        const QSignalBlocker blocker(Exts);
        Exts->setCurrentIndex(-1);
    }
    GenE->setEnabled(false);
    FS->ClearRows();
}

void GroupPage::FillBrw(QAbstractItemModel* groups, int longest) {
    const QSignalBlocker blocker(Exts);
    // The Borrow list shows the group list's names as a model that follows the list, so a long
    // list is never copied into it.
    if (Exts->model() != groups) Exts->setModel(groups);
    // Wide enough for the longest name, within bounds: a measure of every name's drawn width
    // would go over the whole list each time it changes.
    Exts->setMinimumContentsLength(std::clamp(longest, 16, 64));
    Exts->setCurrentIndex(-1);
}

void GroupPage::SetGroupEditable(bool editable, const QColor& text) {
    GenE->setEnabled(editable);
    Exts->setEnabled(editable);
    CData->setEnabled(editable);
    const QColor colour = editable ? text : QColor(128, 128, 128);
    for (QWidget* box : {static_cast<QWidget*>(GenE), static_cast<QWidget*>(CData)}) {
        QPalette p = box->palette();
        p.setColor(QPalette::WindowText, colour);
        box->setPalette(p);
    }
}

void GroupPage::SetGeneralEnabled(bool enabled) {
    GenE->setEnabled(enabled);
}

void GroupPage::ShowSetButton(bool shown) {
    SE->setVisible(shown);
}

void GroupPage::FocusExtensions() {
    Ext->setFocus();
}

void GroupPage::ExtChange() {
    const QString text = Ext->text();
    const QString shown = ExtFieldDisplayText(text, host_.Codec());
    if (shown != text) Ext->setText(shown); // runs this handler again with the final text
    Ext->setCursorPosition(static_cast<int>(Ext->text().size()));
    GenE->setTitle(GenECaption(shown));
    GenE->setEnabled(GroupIsEditable(shown));
    Exts->setEnabled(GenE->isEnabled());
}

void GroupPage::ExtsChange() {
    if (Exts->currentIndex() < 0) return;
    // Borrowing takes the other group's settings, never its name.
    const QString kept = Ext->text();
    host_.BorrowSettings(Exts->currentText());
    Ext->setText(kept);
}

void GroupPage::PUBEClick() {
    const QString chosen =
        Dialogs::Instance().OpenFile(window(), OpenFileRequest(host_.LastChosenFile(), QString()));
    host_.RememberChosenFile(chosen);
    if (chosen.isEmpty()) return;
    const QString extension = Ui(host_.Codec(), PickedExtension(PathBytes(chosen)));
    if (!host_.ExtensionPickAllowed(extension)) return;
    Ext->setText(AppendPickedExtension(Ext->text(), extension));
    host_.ExtensionPicked(extension);
    AddHeaderPattern();
}

void GroupPage::PUBClick() {
    const QString filter = Ui(host_.Codec(), ExtensionsFilter(Bytes(host_.Codec(), Ext->text())));
    const QString chosen =
        Dialogs::Instance().OpenFile(window(), OpenFileRequest(host_.LastChosenFile(), filter));
    host_.RememberChosenFile(chosen);
    if (chosen.isEmpty()) return;
    AddHeaderPattern();
}

void GroupPage::SEClick() {
    host_.NewGroupConfirmed();
}

void GroupPage::ZTPBeforeDialog() {
    const auto chosen = BrowseFileField(afForm_->App->edit(), BrowseField::Application, QString(), QString(),
                                        TAFForm::kAppFilter);
    if (chosen) host_.RememberChosenFile(Ui(host_.Codec(), afForm_->App->FileName(host_.Codec())));
}

// The user picked that file, so one that cannot be read (gone, a folder, no permission) is
// reported rather than ignored; it adds no pattern.
void GroupPage::AddHeaderPattern() {
    const auto line = ReadHeaderPattern(DialogPathBytes(host_.LastChosenFile()));
    if (line) {
        // The picked line becomes the new last line; an empty last line (the memo ends with a
        // line break) takes it, so no empty pattern is left between the lines.
        QTextCursor cursor(Pattern->document());
        cursor.movePosition(QTextCursor::End);
        if (!Pattern->document()->isEmpty() && !cursor.block().text().isEmpty()) cursor.insertBlock();
        cursor.insertText(Ui(host_.Codec(), *line));
        return;
    }
    ShowMessage(window(),
                PathText(TranslatedBytes("GroupPage",
                                         QT_TRANSLATE_NOOP("GroupPage", "Cannot read the sample file %1\n"
                                                                        "No header pattern was added."),
                                         {PathBytes(host_.LastChosenFile())})),
                Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

void GroupPage::Collect(GroupData& group, const TextCodec& codec) const {
    group.Ext = Bytes(codec, Ext->text());
    // Each block's own text: the plain-text form of the memo would turn no-break spaces into
    // spaces.
    group.Pattern.clear();
    const QTextDocument* memo = Pattern->document();
    if (!memo->isEmpty()) {
        QStringList lines;
        for (QTextBlock block = memo->begin(); block.isValid(); block = block.next())
            lines << block.text();
        if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
        for (const QString& line : lines)
            group.Pattern.push_back(Bytes(codec, line));
    }
    group.HS = HS->value();
    group.Res = Res->value();
    group.PCount = Bytes(codec, PCount->text());
    group.FT = FT->currentIndex();
    group.DWE = DWE->value();
    group.DHE = DHE->value();
    group.FS = FS->RowsIn(codec);
}

void GroupPage::Show(const GroupData& group, const TextCodec& codec) {
    {
        const QSignalBlocker b1(Pattern), b2(HS), b3(Res), b4(PCount), b5(FT), b6(DWE), b7(DHE);
        QStringList lines;
        for (const std::string& line : group.Pattern)
            lines << Ui(codec, line);
        Pattern->setPlainText(lines.join('\n'));
        HS->setValue(group.HS);
        Res->setValue(group.Res);
        PCount->setText(Ui(codec, group.PCount));
        FT->setCurrentIndex(ItemIndex(FT, group.FT));
        DWE->setValue(group.DWE);
        DHE->setValue(group.DHE);
        FS->SetRows(group.FS, codec);
    }
    // The extension field's change handler runs on a load as on typing.
    const QString ext = Ui(codec, group.Ext);
    if (Ext->text() != ext) Ext->setText(ext);
}

GroupAdvancedPage::GroupAdvancedPage() {
    setObjectName("AdvExt");
    PTT = List("PTT", {tr("Default"), tr("Image"), "HTML", "TXT"});
    auto* thumbBox = Named(new QGroupBox(tr("Thumbnails")), "ThumbBox");
    auto* thumbForm = new QFormLayout(thumbBox);
    thumbForm->addRow(tr("Preferred thumb type for this extension: "), PTT);
    DFTE = Check("DFTE", tr("DIsable Fulltext Search for this extension"));
    DTE = Check("DTE", tr("Disable thumbnail generation for this section"));
    DVE = Check("DVE", tr("Disable viewer for this section"));
    auto* disableBox = Named(new QGroupBox(tr("Disable features")), "GroupDisableBox");
    auto* disableLayout = new QVBoxLayout(disableBox);
    disableLayout->addWidget(DFTE);
    disableLayout->addWidget(DTE);
    disableLayout->addWidget(DVE);
    auto* advLayout = new QVBoxLayout(this);
    advLayout->addWidget(thumbBox);
    advLayout->addWidget(disableBox);
    advLayout->addStretch(1);
}

void GroupAdvancedPage::Collect(GroupData& group) const {
    group.PTT = PTT->currentIndex();
    group.DTE = DTE->isChecked();
    group.DFTE = DFTE->isChecked();
    group.DVE = DVE->isChecked();
}

void GroupAdvancedPage::Show(const GroupData& group) {
    const QSignalBlocker b1(PTT), b2(DTE), b3(DFTE), b4(DVE);
    PTT->setCurrentIndex(ItemIndex(PTT, group.PTT));
    DTE->setChecked(group.DTE);
    DFTE->setChecked(group.DFTE);
    DVE->setChecked(group.DVE);
}
