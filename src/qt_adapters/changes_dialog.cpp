// SPDX-License-Identifier: MIT
// The difference view behind Dialogs::Changes: the lines are computed on a thread of their
// own while the view shows that it is comparing, so a large document never freezes the
// window; closing the view tells that thread to stop and waits the moment it takes. The
// thread never touches the view itself.
#include "qt_adapters/dialog_frame.h"
#include "qt_adapters/dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <atomic>
#include <exception>
#include <memory>

namespace {

class ChangesDialog final : public QDialog {
public:
    ChangesDialog(QWidget* owner, const Dialogs::ChangesRequest& request)
        : QDialog(owner, DialogFrameFlagsOver(owner)), result_(std::make_shared<Outcome>()) {
        setObjectName("ChangesView");
        setWindowTitle(request.title);
        auto* layout = new QVBoxLayout(this);
        status_ = new QLabel(QCoreApplication::translate("Dialogs", "Comparing..."));
        status_->setObjectName("ChangesStatus");
        progress_ = new QProgressBar;
        progress_->setObjectName("ChangesProgress");
        progress_->setRange(0, 0); // busy: the comparison does not know its end in advance
        text_ = new QPlainTextEdit;
        text_->setObjectName("ChangesText");
        text_->setReadOnly(true);
        text_->setLineWrapMode(QPlainTextEdit::NoWrap);
        text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        auto* note = new QLabel(request.note);
        note->setObjectName("ChangesNote");
        note->setWordWrap(true);
        auto* buttons = new QDialogButtonBox;
        if (!request.accept.isEmpty()) {
            QPushButton* accept = buttons->addButton(request.accept, QDialogButtonBox::AcceptRole);
            accept->setObjectName("ChangesAccept");
        }
        QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
        close->setObjectName("ChangesClose");
        close->setDefault(true);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(status_);
        layout->addWidget(progress_);
        layout->addWidget(text_, 1);
        layout->addWidget(note);
        layout->addWidget(buttons);
        resize(760, 460);

        // The thread writes only the shared outcome; the view reads it once the thread ended.
        worker_ = QThread::create([outcome = result_, lines = request.lines] {
            try {
                outcome->lines = lines(outcome->stop);
            } catch (const std::exception&) {
                outcome->failed = true;
            }
        });
        connect(worker_, &QThread::finished, this, &ChangesDialog::ShowResult);
        worker_->start();
    }
    ~ChangesDialog() override {
        result_->stop = true;
        worker_->wait();
        delete worker_;
    }

private:
    struct Outcome {
        QStringList lines;
        bool failed = false;
        std::atomic<bool> stop = false;
    };

    void ShowResult() {
        progress_->hide();
        if (result_->failed) {
            status_->setText(QCoreApplication::translate(
                "Dialogs", "The documents could not be compared (not enough memory)."));
            return;
        }
        status_->hide();
        text_->setPlainText(result_->lines.join('\n'));
    }

    std::shared_ptr<Outcome> result_;
    QThread* worker_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
};

} // namespace

Dialogs::Answer Dialogs::Changes(QWidget* owner, const ChangesRequest& request) {
    ChangesDialog view(owner, request);
    UseDialogFrame(&view);
    return view.exec() == QDialog::Accepted ? Answer::Yes : Answer::Cancel;
}
