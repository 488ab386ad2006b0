// SPDX-License-Identifier: MIT
#include "app/program.h"

#include "app/app_windows.h"
#include "app/check_command.h"
#include "app/document_prefetch.h"
#include "app/other_starts.h"
#include "app/recovery.h"
#include "app/safe_application.h"
#include "app/tfrm.h"
#include "app/tool_settings.h"
#include "file_io/file_io.h"
#include "platform/private_folder.h"
#include "platform/settings_location.h"
#include "platform/single_instance.h"
#include "qt_adapters/dialogs.h"
#include "qt_adapters/translations.h"
#include "support/environment.h"
#include "support/paths.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QImageReader>
#include <QTimer>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifndef FILTER_CFG_VERSION
#define FILTER_CFG_VERSION "0"
#endif

namespace {

// One name for the desktop entry, the icon and the AppStream data, so task bars and software
// centres group the window with its launcher.
const char* const kAppId = "io.github.filter_cfg.FilterCfg";
const char* const kProgram = "filter_cfg";

// The options QApplication takes for itself; they are accepted and left to it. Each is
// written with one or two dashes, and a value follows as the next argument or after '='.
const char* const kQtValueOptions[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "name",          "title"};
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// How many arguments from argv[i] on are a Qt option with its value (0 when it is none).
int QtOptionLength(int argc, char** argv, int i) {
    std::string_view arg = argv[i];
    if (arg.size() < 2 || arg[0] != '-') return 0;
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    if (arg.starts_with("qmljsdebugger=")) return 1;
    const size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    for (const char* option : kQtValueOptions)
        if (name == option) return equals != std::string_view::npos || i + 1 >= argc ? 1 : 2;
    if (equals == std::string_view::npos)
        for (const char* option : kQtFlagOptions)
            if (name == option) return 1;
    return 0;
}

struct CommandLine {
    std::optional<int> exitStatus;       // set when the run ends with the command line
    std::optional<std::string> document; // FILE exactly as argv holds it
    std::optional<std::string> check;    // the FILE of --check, exactly as argv holds it
};

// Reads the command line before anything else runs: --help and --version print and end, a
// wrong option or a second FILE ends with status 2. Needs no display and touches no file.
CommandLine ParseCommandLine(int argc, char** argv) {
    // The parser needs an application object for the program name; a core one needs no
    // display. It gets its own copy of argv, so the window's application later sees it whole.
    std::vector<char*> copy(argv, argv + argc);
    copy.push_back(nullptr);
    int copyCount = argc;
    QCoreApplication core(copyCount, copy.data());
    QCoreApplication::setApplicationVersion(FILTER_CFG_VERSION);

    QStringList texts;
    std::vector<int> rawIndex; // the argv entry of each text
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && !optionsEnded) {
            if (std::string_view(argv[i]) == "--") {
                optionsEnded = true;
            } else if (const int length = QtOptionLength(argc, argv, i)) {
                i += length - 1;
                continue;
            }
        }
        texts << QString::fromLocal8Bit(argv[i]);
        rawIndex.push_back(i);
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Edits listfilter.ini, the configuration of a file-viewer plugin that shows and thumbnails\n"
        "files through converter programs, and tries it with the viewer plugin before saving.\n"
        "The standard Qt options (-platform, -style, -display, -geometry, -reverse, ...) are\n"
        "accepted as well.");
    parser.addPositionalArgument("FILE",
                                 "The configuration to edit; without it, listfilter.ini beside the "
                                 "program, or in ~/.config/filter_cfg/ for an installed copy.",
                                 "[FILE]");
    const QCommandLineOption check(
        "check",
        "Checks FILE without a window and changes nothing: prints one line per finding, "
        "FILE:LINE: [GROUP] what: what the plugin will do. Exit status 0 when there is none, "
        "1 when there are findings, 2 for a wrong option or a FILE that cannot be read.",
        "FILE");
    parser.addOption(check);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();

    CommandLine result;
    if (!parser.parse(texts)) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", kProgram,
                     parser.errorText().toLocal8Bit().constData(), kProgram);
        result.exitStatus = 2;
        return result;
    }
    if (parser.isSet(help) || parser.isSet("help-all")) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        result.exitStatus = 0;
        return result;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", kProgram, FILTER_CFG_VERSION);
        result.exitStatus = 0;
        return result;
    }

    // The parser saw texts; FILE is taken from argv itself, so a name that is not valid text
    // reaches the file system unchanged. Positional entries are those the parser counts as
    // such: everything after "--", before it every entry that is "-" or starts without '-'.
    // The value of --check is taken from argv the same way; it is no positional entry.
    std::vector<int> positional;
    bool ended = false;
    for (size_t k = 1; k < rawIndex.size(); ++k) {
        const std::string_view arg = argv[rawIndex[k]];
        if (!ended && arg == "--check" && k + 1 < rawIndex.size()) {
            result.check = std::string(argv[rawIndex[++k]]);
        } else if (!ended && arg.starts_with("--check=")) {
            result.check = std::string(arg.substr(8));
        } else if (!ended && arg == "--") {
            ended = true;
        } else if (ended || arg == "-" || !arg.starts_with('-')) {
            positional.push_back(rawIndex[k]);
        }
    }
    if (result.check && !positional.empty()) {
        std::fprintf(stderr,
                     "%s: --check takes its FILE alone; name no other.\n"
                     "Try '%s --help' for more information.\n",
                     kProgram, kProgram);
        result.exitStatus = 2;
        return result;
    }
    if (positional.size() > 1) {
        std::fprintf(stderr,
                     "%s: more than one FILE given; name one configuration file.\n"
                     "Try '%s --help' for more information.\n",
                     kProgram, kProgram);
        result.exitStatus = 2;
        return result;
    }
    if (!positional.empty()) result.document = std::string(argv[positional.front()]);
    return result;
}

// Whether this program is the installed one (in the install's program folder). An installed
// copy keeps its settings and its default document in the user's configuration folder even
// when it runs as root, so nothing is ever written under the install prefix.
bool IsInstalledCopy(const std::string& programFolder) {
#ifdef FILTER_CFG_INSTALL_BINDIR
    char real[PATH_MAX];
    if (!realpath(FILTER_CFG_INSTALL_BINDIR, real)) return false;
    return programFolder == std::string(real) + "/";
#else
    (void)programFolder;
    return false;
#endif
}

// The icon of the theme under the application id (what the package installs); else the one
// compiled into the program: the drawing where an SVG reader exists, else its renderings.
QIcon ApplicationIcon() {
    QIcon own;
    if (QImageReader::supportedImageFormats().contains("svg")) {
        own.addFile(QStringLiteral(":/icons/filter_cfg.svg"));
    } else {
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            own.addFile(QStringLiteral(":/icons/filter_cfg-%1.png").arg(size), QSize(size, size));
    }
    return QIcon::fromTheme(QString::fromLatin1(kAppId), own);
}

// The document argument made absolute as the window makes it, so the running instance opens
// the file that the later start's command line named.
std::optional<std::string> AbsoluteDocument(const std::optional<std::string>& argument) {
    if (!argument) return std::nullopt;
    std::error_code noError;
    const std::string absolute = !argument->empty() && argument->front() == '/'
                                     ? *argument
                                     : std::filesystem::current_path(noError).string() + "/" + *argument;
    return ResolveFolderPart(absolute).value_or(absolute);
}

int Refuse(int argc, char** argv, const QString& text) {
    SafeApplication app(argc, argv);
    InstallTranslations();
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
        const auto end = [&frm] {
            std::fflush(stdout);
            frm.DiscardAndClose();
        };
        if (screenshot.isEmpty()) return end();
        // The window is drawn once (painted on the screen, else into a picture that is thrown
        // away); the icons its first frame leaves blank come with the turn of the event loop
        // after it, before this grab.
        QCoreApplication::processEvents();
        frm.grab();
        QTimer::singleShot(0, &frm, [&frm, screenshot, end] {
            if (!frm.grab().save(screenshot))
                std::fprintf(stderr, "cannot save %s\n", qPrintable(screenshot));
            end();
        });
    });
}

} // namespace

RunFolders PrepareRuntimeFiles() {
    RunFolders folders;
    const PrivateFolder runtime = PrepareRuntimeFolder();
    if (runtime.path.empty()) {
        folders.error = runtime.error;
        return folders;
    }
    folders.lock = runtime.path + "filter_cfg.lock";
    folders.socket = runtime.path + "filter_cfg.socket";
    return folders;
}

void PrepareWorkingCopyFolder(RunFolders& folders) {
    // The working copy outlives a reboot, which empties the runtime folder (a tmpfs) and /tmp:
    // recovery after a crash or a power cut depends on it.
    const PrivateFolder state = PrepareStateFolder();
    if (state.path.empty()) {
        folders = RunFolders{};
        folders.error = state.error;
        return;
    }
    folders.workingCopy = state.path + "listfilter.ini";
}

RunFolders PrepareRunFolders() {
    RunFolders folders = PrepareRuntimeFiles();
    if (folders.error.empty()) PrepareWorkingCopyFolder(folders);
    return folders;
}

int RunProgram(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    if (commandLine.exitStatus) return *commandLine.exitStatus;
    if (commandLine.check) {
        // The check reads the file and the host folder that the window would use, and needs
        // neither the instance lock nor a display.
        const std::string programFolder = ProgramFolder();
        const std::string settings =
            ToolSettingsFile(IsInstalledCopy(programFolder) ? std::string() : programFolder);
        std::string hostPath = ReadHostSetting(settings);
        if (hostPath.empty()) hostPath = EnvironmentValue("COMMANDER_PATH");
        return RunCheckCommand(*commandLine.check, hostPath);
    }

    RunFolders folders = PrepareRuntimeFiles();
    if (!folders.error.empty()) return Refuse(argc, argv, QString::fromLocal8Bit(folders.error.c_str()));
    switch (AcquireInstanceLock(folders.lock)) {
    case InstanceLock::HeldByOther: {
        // Rather than end silently, which leaves the user wondering where the file went, a
        // second start hands its file to the running window and says so; it still creates no
        // window and touches no file.
        QCoreApplication core(argc, argv);
        InstallTranslations();
        return HandOverToRunningInstance(folders.socket, AbsoluteDocument(commandLine.document));
    }
    case InstanceLock::Failed:
        return Refuse(argc, argv,
                      QCoreApplication::translate("Program", "Cannot take the instance lock %1")
                          .arg(QString::fromLocal8Bit(folders.lock.c_str())));
    case InstanceLock::Acquired:
        break;
    }

    PrepareWorkingCopyFolder(folders);
    if (!folders.error.empty()) return Refuse(argc, argv, QString::fromLocal8Bit(folders.error.c_str()));
    AdoptEarlierWorkingCopy(folders.lock.substr(0, folders.lock.rfind('/') + 1), folders.workingCopy);

    StartupPaths paths;
    paths.programFolder = ProgramFolder();
    const bool installed = IsInstalledCopy(paths.programFolder);
    paths.settingsFile = ToolSettingsFile(installed ? std::string() : paths.programFolder);
    paths.workingCopy = folders.workingCopy;
    std::error_code noError;
    paths.currentFolder = std::filesystem::current_path(noError).string(); // bytes, as the system has them
    paths.documentArgument = commandLine.document;
    if (installed && !paths.documentArgument) {
        // The folder is made now, so the first Save of a new configuration has a place to go.
        EnsureFolderOf(paths.settingsFile);
        paths.documentArgument =
            paths.settingsFile.substr(0, paths.settingsFile.rfind('/') + 1) + "listfilter.ini";
    }

    // The document's list is worked out on a second thread from here on, while the application
    // connects to the display and the windows are built.
    auto prefetch = std::make_unique<DocumentPrefetch>(TFrm::DocumentPathAtStart(paths));

    SafeApplication app(argc, argv);
    QApplication::setApplicationName("Tavolux Filter Plugin Configuration Tool");
    QApplication::setApplicationVersion(FILTER_CFG_VERSION);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kAppId));
    QApplication::setWindowIcon(ApplicationIcon());
    InstallTranslations();

    AppWindows windows = CreateAppWindows(paths, std::move(prefetch));
    windows.Frm->show();
    // Later starts reach this window; without the socket they say that they cannot.
    auto* otherStarts = new OtherStarts(windows.Frm.get());
    std::string listenError;
    if (!otherStarts->Listen(folders.socket, &listenError))
        std::fprintf(stderr, "%s: later starts cannot reach this window: %s\n", kProgram,
                     listenError.c_str());
    ScheduleHiddenModes(*windows.Frm, clock);
    return app.exec();
}
