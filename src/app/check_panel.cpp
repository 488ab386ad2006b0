// SPDX-License-Identifier: MIT
#include "app/check_panel.h"

#include "app/text_bridge.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The check's sentences, %1, %2, ... standing for the finding's values; in English they read
// as the check core writes them (and `filter_cfg --check` prints them).
struct Wording {
    FindingKind kind;
    const char* text;
    const char* consequence;
};
// QT_TRANSLATE_NOOP only marks each sentence for translation under "FindingsPanel"; the
// translating is done in Filled. A kind with no entry here falls back to the finding's own text.
const Wording kWordings[] = {
    {FindingKind::DuplicateExtension,
     QT_TRANSLATE_NOOP("FindingsPanel", "extension %1 is also in [%2] on line %3"),
     QT_TRANSLATE_NOOP("FindingsPanel", "the plugin uses [%2] for it")},
    {FindingKind::SeveralViewerDefaults,
     QT_TRANSLATE_NOOP("FindingsPanel", "more than one viewer default (Default)"),
     QT_TRANSLATE_NOOP("FindingsPanel", "the plugin uses the one on line %1")},
    {FindingKind::SeveralThumbnailDefaults,
     QT_TRANSLATE_NOOP("FindingsPanel", "more than one thumbnail default (DefaultForThumbnail)"),
     QT_TRANSLATE_NOOP("FindingsPanel", "the plugin uses the one on line %1")},
    {FindingKind::MissingConverter, QT_TRANSLATE_NOOP("FindingsPanel", "converter \"%1\" not found"),
     QT_TRANSLATE_NOOP("FindingsPanel", "the plugin cannot run this format line")},
    {FindingKind::UnknownPlaceholder,
     QT_TRANSLATE_NOOP("FindingsPanel", "unknown placeholder %1 in Parameters"),
     QT_TRANSLATE_NOOP("FindingsPanel", "the plugin hands it to the converter as written")},
    {FindingKind::UnknownKey, QT_TRANSLATE_NOOP("FindingsPanel", "unknown key %1"),
     QT_TRANSLATE_NOOP("FindingsPanel", "no reader uses it; the plugin ignores the line")},
    {FindingKind::DuplicateSection,
     QT_TRANSLATE_NOOP("FindingsPanel", "section [%1] again, first on line %2"),
     QT_TRANSLATE_NOOP("FindingsPanel", "the plugin reads the first one only and ignores this one")},
    {FindingKind::NoExtensions, QT_TRANSLATE_NOOP("FindingsPanel", "section without extensions"),
     QT_TRANSLATE_NOOP("FindingsPanel", "the plugin uses it for no file")},
};

// Linear search where the first entry of the kind wins; nullptr for a kind the table lacks.
const Wording* WordingOf(FindingKind kind) {
    for (const Wording& wording : kWordings)
        if (wording.kind == kind) return &wording;
    return nullptr;
}

// The translated `sentence` with each %N replaced by the finding's value N in one pass, so a
// value of the document that reads like a placeholder is shown as it is.
QString Filled(const char* sentence, const Finding& finding, const TextCodec& codec) {
    // Translated at the time of use, so the user's current language applies.
    const QString text = QCoreApplication::translate("FindingsPanel", sentence);
    QString filled;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
            // Zero-based, so %1 takes values[0].
            const size_t n = static_cast<size_t>(text[i + 1].unicode() - u'1');
            if (n < finding.values.size()) {
                filled += Ui(codec, finding.values[n]);
                // Skips the digit, which the value has replaced.
                ++i;
                continue;
            }
        }
        filled += text[i];
    }
    return filled;
}

// Same order as the header labels set in the constructor.
enum Column { LineColumn, GroupColumn, WhatColumn, ConsequenceColumn };

// The panel opens a few rows high, so the group pages above it keep their room; the user may
// make it taller.
class FindingsView final : public QTreeWidget {
public:
    // Height of the header plus six text lines and 8 pixels; the width is the tree's own hint.
    QSize sizeHint() const override {
        return {QTreeWidget::sizeHint().width(),
                header()->sizeHint().height() + 6 * fontMetrics().height() + 8};
    }
};

} // namespace

FindingsPanel::FindingsPanel(QWidget* parent) : QDockWidget(tr("Check configuration"), parent) {
    setObjectName("CheckPanel");
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    // Closable and movable but not floating.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    CheckStatus = new QLabel;
    CheckStatus->setObjectName("CheckStatus");
    // Hidden until ShowFindings is given no findings.
    CheckStatus->hide();
    CheckFindings = new FindingsView;
    CheckFindings->setObjectName("CheckFindings");
    CheckFindings->setAccessibleName(tr("Findings of the check"));
    CheckFindings->setRootIsDecorated(false);
    CheckFindings->setUniformRowHeights(true);
    CheckFindings->setAllColumnsShowFocus(true);
    CheckFindings->setSelectionMode(QAbstractItemView::SingleSelection);
    CheckFindings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CheckFindings->setHeaderLabels({tr("Line"), tr("Group"), tr("What"), tr("What the plugin will do")});
    CheckFindings->header()->setStretchLastSection(true);
    CheckFindings->setColumnWidth(LineColumn, 50);
    CheckFindings->setColumnWidth(GroupColumn, 120);
    CheckFindings->setColumnWidth(WhatColumn, 320);
    layout->addWidget(CheckStatus);
    layout->addWidget(CheckFindings);
    setWidget(body);

    // Activation is a double click or Enter on a row.
    connect(CheckFindings, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // Each top-level row index matches the finding at the same index, because ShowFindings
        // adds one row per finding in order; the bounds check drops any other item.
        const int index = CheckFindings->indexOfTopLevelItem(item);
        if (index >= 0 && static_cast<size_t>(index) < findings_.size())
            Q_EMIT findingChosen(findings_[static_cast<size_t>(index)]);
    });
}

void FindingsPanel::ShowFindings(std::vector<Finding> findings, const TextCodec& codec) {
    // findings_ is replaced before the rows are rebuilt, so the row indexes line up with it for
    // activation.
    findings_ = std::move(findings);
    CheckFindings->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(findings_.size()));
    for (const Finding& finding : findings_) {
        auto* item = new QTreeWidgetItem({QString::number(finding.line), Ui(codec, finding.group),
                                          WhatText(finding, codec), ConsequenceText(finding, codec)});
        item->setTextAlignment(LineColumn, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    // The rows are added in one batch rather than one at a time.
    CheckFindings->addTopLevelItems(items);
    if (!items.isEmpty()) CheckFindings->setCurrentItem(items.first());
    CheckStatus->setText(findings_.empty() ? tr("No findings.") : QString());
    // Exactly one of the status label and the tree is visible at a time.
    CheckStatus->setVisible(findings_.empty());
    CheckFindings->setVisible(!findings_.empty());
}

QString FindingsPanel::WhatText(const Finding& finding, const TextCodec& codec) {
    const Wording* wording = WordingOf(finding.kind);
    // A kind without a wording shows the finding's own text, decoded through the document's codec.
    return wording ? Filled(wording->text, finding, codec) : Ui(codec, finding.text);
}

QString FindingsPanel::ConsequenceText(const Finding& finding, const TextCodec& codec) {
    const Wording* wording = WordingOf(finding.kind);
    // Same fallback as WhatText, using the finding's own consequence text.
    return wording ? Filled(wording->consequence, finding, codec) : Ui(codec, finding.consequence);
}
