#include "app/program.h"

#include "app/app_windows.h"
#include "app/safe_application.h"
#include "app/tfrm.h"
#include "platform/private_folder.h"
#include "platform/qt/dialogs.h"
#include "platform/settings_location.h"
#include "platform/single_instance.h"
#include "support/paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

int Refuse(int argc, char** argv, const QString& text) {
    SafeApplication app(argc, argv);
    ShowMessage(nullptr, text, Dialogs::Buttons::Ok, Dialogs::Icon::Error, "filter_cfg");
    return 1;
}

// Hidden run modes: FILTER_CFG_SCREENSHOT=<png> saves the shown main window there and ends;
// FILTER_CFG_STARTUP_TIMING=1 prints the milliseconds from start to a shown window and ends.
void ScheduleHiddenModes(TFrm& frm, const QElapsedTimer& clock) {
    const QString screenshot = qEnvironmentVariable("FILTER_CFG_SCREENSHOT");
    const bool timing = qEnvironmentVariableIsSet("FILTER_CFG_STARTUP_TIMING");
    if (screenshot.isEmpty() && !timing) return;
    QTimer::singleShot(0, &frm, [&frm, &clock, screenshot, timing] {
        if (timing) std::printf("startup_ms=%lld\n", static_cast<long long>(clock.elapsed()));
        if (!screenshot.isEmpty()) {
            // Let the window paint once before it is grabbed.
            QCoreApplication::processEvents();
            if (!frm.grab().save(screenshot))
                std::fprintf(stderr, "cannot save %s\n", qPrintable(screenshot));
        }
        std::fflush(stdout);
        frm.DiscardAndClose();
    });
}

} // namespace

int RunProgram(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    const PrivateFolder folder = PreparePrivateFolder();
    if (folder.path.empty()) return Refuse(argc, argv, QString::fromLocal8Bit(folder.error.c_str()));
    switch (AcquireInstanceLock(folder.path + "filter_cfg.lock")) {
    case InstanceLock::HeldByOther:
        return 0;
    case InstanceLock::Failed:
        return Refuse(argc, argv,
                      "Cannot take the instance lock in " + QString::fromLocal8Bit(folder.path.c_str()));
    case InstanceLock::Acquired:
        break;
    }

    SafeApplication app(argc, argv);
    QApplication::setApplicationName("Tavolux Filter Plugin Configuration Tool");

    StartupPaths paths;
    paths.programFolder = ProgramFolder();
    paths.settingsFile = ToolSettingsFile(paths.programFolder);
    paths.workingCopy = folder.path + "listfilter.ini";
    paths.currentFolder = QDir::currentPath().toStdString();
    paths.arguments = QApplication::arguments().mid(1);

    AppWindows windows = CreateAppWindows(paths);
    windows.Frm->show();
    ScheduleHiddenModes(*windows.Frm, clock);
    return app.exec();
}
