// SPDX-License-Identifier: MIT
// The plugin host of the tests and the documentation pictures: the product's host, whose
// windows also describe themselves and close as a user would close them. Switches, read from
// the environment the editor hands on:
//   FILTER_CFG_HOST_PROBE=<file>    each window the host shows appends a description of itself
//                                   to <file>, then is closed with Escape; without it the host
//                                   behaves exactly as the product's
//   FILTER_CFG_HOST_GRAB=<folder>   saves each window's picture there as <objectName>.png
//   FILTER_CFG_HOST_PROBE_CUSTOM=<width>x<height>
//                                   first asks the preview for a custom thumbnail of that size
//   FILTER_CFG_HOST_PROBE_HOLD=1    leaves the preview open after describing it (the editor's
//                                   test then ends the call)
#include "harness/plugin_host.h"
#include "harness/tcustomthumb.h"
#include "harness/thumb_image.h"
#include "harness/tpreviewfrm.h"
#include "qt_adapters/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <memory>

namespace {

QString SizeText(QSize shown) {
    return shown.isEmpty() ? QString("none") : QString("%1x%2").arg(shown.width()).arg(shown.height());
}

void DescribeWindow(QDialog* dialog, const QString& probe) {
    QString text = "window=" + dialog->objectName() + "\ntitle=" + dialog->windowTitle() + "\n";
    if (auto* preview = qobject_cast<TPreviewFrm*>(dialog)) {
        QString viewer;
        for (QWidget* child : preview->ViewerParent()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible()) viewer = child->objectName();
        text += "tag=" + QString::number(preview->Tag()) + "\nviewer=" + viewer + "\n";
        for (QLabel* label : preview->ViewerParent()->findChildren<QLabel*>())
            text += "label=" + label->text() + "\n";
        text += "SmallThumb=" + SizeText(ThumbPicture(preview->SmallThumb).size()) +
                "\nBigThumb=" + SizeText(ThumbPicture(preview->BigThumb).size()) +
                "\nBigThumbShown=" + SizeText(preview->BigThumb->visibleRegion().boundingRect().size()) +
                "\nTV=" + QString::number(preview->TV->height()) +
                "\nCST=" + (preview->CST->isEnabled() ? "enabled" : "disabled") +
                "\nW=" + QString::number(preview->W->value()) +
                "\nH=" + QString::number(preview->H->value()) + "\n";
    }
    if (auto* custom = qobject_cast<TCustomThumb*>(dialog))
        text += "CustThumb=" + SizeText(ThumbPicture(custom->CustThumb).size()) + "\n";
    QFile file(probe);
    if (file.open(QIODevice::Append)) file.write(text.toUtf8() + "end\n");
}

// What is left in the viewer box once the preview closed: nothing, when the plugin's window was
// handed back to it.
void DescribeClosed(QDialog* dialog, const QString& probe) {
    auto* preview = qobject_cast<TPreviewFrm*>(dialog);
    if (!preview) return;
    QStringList left;
    for (QWidget* child : preview->ViewerParent()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        left << child->objectName();
    QFile file(probe);
    if (file.open(QIODevice::Append))
        file.write("closed " + dialog->objectName().toUtf8() + ", left=" + left.join(',').toUtf8() + "\n");
}

void ProbeWindow(QDialog* dialog, const QString& probe) {
    QApplication::processEvents(); // lets the layout settle, as a shown window would be
    DescribeWindow(dialog, probe);
    const QString grab = qEnvironmentVariable("FILTER_CFG_HOST_GRAB");
    if (!grab.isEmpty()) dialog->grab().save(grab + "/" + dialog->objectName() + ".png");
    const QStringList custom = qEnvironmentVariable("FILTER_CFG_HOST_PROBE_CUSTOM").split('x');
    auto* preview = qobject_cast<TPreviewFrm*>(dialog);
    if (preview && custom.size() == 2) {
        preview->W->setValue(custom[0].toInt());
        preview->H->setValue(custom[1].toInt());
        preview->ST->click();
    }
    if (preview && qEnvironmentVariable("FILTER_CFG_HOST_PROBE_HOLD") == "1") return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QApplication::sendEvent(target, &escape);
}

// The host's own dialogs, with its windows watched on their way.
class ProbeDialogs : public Dialogs {
public:
    explicit ProbeDialogs(Dialogs& host) : host_(host) {}

    Answer Message(QWidget* owner, const QString& caption, const QString& text, Buttons buttons,
                   Icon icon) override {
        return host_.Message(owner, caption, text, buttons, icon);
    }
    QString OpenFile(QWidget* owner, const FileRequest& request) override {
        return host_.OpenFile(owner, request);
    }
    QString SaveFile(QWidget* owner, const FileRequest& request) override {
        return host_.SaveFile(owner, request);
    }
    QString Folder(QWidget* owner, const QString& caption, const QString& title,
                   const QString& start) override {
        return host_.Folder(owner, caption, title, start);
    }
    std::optional<FontChoice> Font(QWidget* owner, const QFont& initial, const QColor& colour,
                                   const QString& title) override {
        return host_.Font(owner, initial, colour, title);
    }
    int Exec(QDialog* dialog) override {
        const QString probe = qEnvironmentVariable("FILTER_CFG_HOST_PROBE");
        if (probe.isEmpty()) return host_.Exec(dialog);
        QPointer<QDialog> shown(dialog);
        QTimer::singleShot(0, dialog, [shown, probe] {
            if (shown) ProbeWindow(shown, probe);
        });
        const int result = host_.Exec(dialog);
        DescribeClosed(dialog, probe);
        return result;
    }

private:
    Dialogs& host_;
};

} // namespace

int main(int argc, char** argv) {
    return RunPluginHost(argc, argv, [](Dialogs& host) -> std::unique_ptr<Dialogs> {
        return std::make_unique<ProbeDialogs>(host);
    });
}
