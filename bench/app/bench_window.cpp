// SPDX-License-Identifier: MIT
// The main window at 10,000 and 100,000 groups, driven as a user drives it: a click on a list
// entry until its group page is shown (the group left is stored first); New group until its
// empty page is shown (the open group is stored first); Set it! until the refilled list is
// shown; Delete Group until the list without it is shown; and a keystroke in the group filter
// until the narrowed list is shown. The goal for each is one frame (16 ms). The start of the
// window, from nothing to its painted frame, is timed against an empty QMainWindow in the same
// run (goal: within 2x at 10,000 groups, 5x at 100,000), and the peak memory of a whole process
// showing the window against one showing the empty window (goal: the difference within 2x the
// file's size).
// The user's data folder holds a MIME folder without "globs2", as many desktops do, so that the
// start is measured for the slowest icon lookup.
// Run with QT_QPA_PLATFORM=offscreen.
#include "app/app_windows.h"
#include "app/document_prefetch.h"
#include "app/group_list.h"
#include "app/tfrm.h"
#include "file_io/file_io.h"
#include "generated_config.h"
#include "gui/support/controls.h"
#include "qt_adapters/dialogs.h"
#include "quiet_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// A folder with a document of `groups` groups, and the paths of a start on it.
struct Document {
    QTemporaryDir dir;
    std::string root;
    StartupPaths paths;

    explicit Document(int groups) : root(QDir(dir.path()).canonicalPath().toStdString() + "/") {
        QDir().mkpath(QString::fromStdString(root + "run"));
        setenv("XDG_RUNTIME_DIR", (root + "run").c_str(), 1);
        paths.programFolder = root;
        paths.settingsFile = root + "filt_cfg.ini";
        paths.workingCopy = root + "run/listfilter.ini";
        paths.currentFolder = root;
        WriteFileAtomic(root + "listfilter.ini", GeneratedConfig(groups), {});
    }
};

// The window from nothing to its first painted frame.
AppWindows StartWindow(const StartupPaths& paths, std::unique_ptr<DocumentPrefetch> prefetch = nullptr) {
    AppWindows windows = prefetch ? CreateAppWindows(paths, std::move(prefetch)) : CreateAppWindows(paths);
    windows.Frm->resize(1000, 700);
    windows.Frm->show();
    QApplication::processEvents();
    windows.Frm->repaint();
    return windows;
}

// An empty main window from nothing to its first painted frame: what any Qt program pays.
std::unique_ptr<QMainWindow> StartEmptyWindow() {
    auto window = std::make_unique<QMainWindow>();
    window->resize(1000, 700);
    window->show();
    QApplication::processEvents();
    window->repaint();
    return window;
}

struct Window {
    Document document;
    std::string workingCopy;
    AppWindows windows;
    TFrm* frm = nullptr;

    explicit Window(int groups) : document(groups), workingCopy(document.paths.workingCopy) {
        windows = StartWindow(document.paths);
        frm = windows.Frm.get();
    }
    ~Window() { frm->DiscardAndClose(); }

    void Click(QModelIndex item) {
        frm->LV->scrollTo(item);
        QTest::mouseClick(frm->LV->viewport(), Qt::LeftButton, {}, frm->LV->visualRect(item).center());
    }
};

void BM_ListClickToShownGroup(benchmark::State& state) {
    QuietDialogs dialogs;
    Dialogs::Install(&dialogs);
    Window w(static_cast<int>(state.range(0)));
    const int count = w.frm->LV->Count();
    QModelIndex entries[] = {w.frm->LV->Entry(count / 3), w.frm->LV->Entry(2 * count / 3)};
    int next = 0;
    for (auto _ : state) {
        w.Click(entries[next]);
        w.frm->repaint(); // the shown page, drawn
        next = 1 - next;
    }
    Dialogs::Install(nullptr);
}

// New group, a name and Set it! are three user actions, each answered by its own frame: each
// is timed from its input to its drawn window (the whole window, as the list click is), while
// the others and the events they leave are handled untimed, as the event loop handles them
// while the user moves on.
struct NewGroupSteps {
    Window& w;
    int n = 0;
    void NewGroup() { QTest::mouseClick(w.frm->NB, Qt::LeftButton); }
    void Name() { QTest::keyClicks(Control<QLineEdit>(w.frm, "Ext"), "NEW" + QString::number(n++)); }
    void SetIt() { QTest::mouseClick(Control<QPushButton>(w.frm, "SE"), Qt::LeftButton); }
    void Drawn() { w.frm->repaint(); }
    void Settle() {
        QApplication::processEvents();
        w.frm->repaint();
        // A store's flush behind goes on while the user moves on.
        WaitForWritesBehind();
    }
};

void BM_NewGroupToShownPage(benchmark::State& state) {
    QuietDialogs dialogs;
    Dialogs::Install(&dialogs);
    Window w(static_cast<int>(state.range(0)));
    w.Click(w.frm->LV->Entry(1));
    NewGroupSteps steps{w};
    for (auto _ : state) {
        steps.NewGroup();
        steps.Drawn();
        state.PauseTiming();
        steps.Settle();
        steps.Name();
        steps.Settle();
        steps.SetIt();
        steps.Settle();
        state.ResumeTiming();
    }
    Dialogs::Install(nullptr);
}

// What bounds a store that writes the whole working copy: one copy of the file read and written
// beside it, plainly and flushed to disk. A store writes the file and flushes only what rebuilds
// it (the file's own flush follows behind), so it may beat the flushed copy, but its write of
// the whole file stays. Both are timed in the same run as the store; the ratios say how far the
// store is from them.
struct FileCopies {
    double plain = 0, flushed = 0;

    void Time(const std::string& workingCopy) {
        const std::string copy = workingCopy + ".copy";
        auto start = Clock::now();
        WriteFileAtomic(copy, ReadWholeFile(workingCopy).bytes, {});
        plain += Seconds(start);
        std::remove(copy.c_str());
        start = Clock::now();
        WriteFileAtomic(copy, ReadWholeFile(workingCopy).bytes, FileKind::WorkingCopy);
        flushed += Seconds(start);
        std::remove(copy.c_str());
    }
    void Report(benchmark::State& state, double timed) const {
        const double n = static_cast<double>(state.iterations());
        state.counters["file_copy_ms"] = 1e3 * plain / n;
        state.counters["ratio_to_copy"] = timed / plain;
        state.counters["flushed_copy_ms"] = 1e3 * flushed / n;
        state.counters["ratio_to_flushed_copy"] = timed / flushed;
    }
};

// Set it! writes the whole working copy with the new group; one copy of the working copy
// (FileCopies) is timed in the same run for the ratios.
void BM_SetItToRefilledList(benchmark::State& state) {
    QuietDialogs dialogs;
    Dialogs::Install(&dialogs);
    Window w(static_cast<int>(state.range(0)));
    w.Click(w.frm->LV->Entry(1));
    NewGroupSteps steps{w};
    FileCopies copies;
    double timed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        steps.Settle();
        steps.NewGroup();
        steps.Settle();
        steps.Name();
        steps.Settle();
        copies.Time(w.workingCopy);
        state.ResumeTiming();
        const auto start = Clock::now();
        steps.SetIt();
        steps.Drawn();
        timed += Seconds(start);
    }
    copies.Report(state, timed);
    Dialogs::Install(nullptr);
}

// Delete Group on a list entry, answered Yes, until the list without it is drawn. Each turn
// deletes another group; the list shrinks by a few hundred entries in a run, which does not
// change its cost. Like Set it!, it writes the whole working copy, so one copy of the file is
// timed in the same run for the ratios (FileCopies).
void BM_DeleteGroupToRefilledList(benchmark::State& state) {
    QuietDialogs dialogs(Dialogs::Answer::Yes); // the question before a delete
    Dialogs::Install(&dialogs);
    Window w(static_cast<int>(state.range(0)));
    FileCopies copies;
    double timed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QModelIndex entry = w.frm->LV->Entry(w.frm->LV->Count() / 2);
        w.Click(entry);
        QApplication::processEvents();
        w.frm->repaint();
        copies.Time(w.workingCopy);
        state.ResumeTiming();
        const auto start = Clock::now();
        QTest::mouseClick(w.frm->DE, Qt::LeftButton);
        w.frm->repaint();
        timed += Seconds(start);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    copies.Report(state, timed);
    Dialogs::Install(nullptr);
}

// One keystroke in the group filter until the narrowed list is drawn: the field's text changes,
// the filter proxy goes over every group, and the window is painted. The keys go round typing
// "p", "d" (narrowing to PDF groups), then two Backspaces (widening back to all), so every kind
// of keystroke is in the figure. Goal: one frame (16 ms) at 10,000 groups.
void BM_FilterKeystrokeToNarrowedList(benchmark::State& state) {
    QuietDialogs dialogs;
    Dialogs::Install(&dialogs);
    Window w(static_cast<int>(state.range(0)));
    auto* field = Control<QLineEdit>(w.frm, "GroupFilter");
    QTest::keyClick(w.frm, Qt::Key_F, Qt::ControlModifier);
    QApplication::processEvents();
    const Qt::Key keys[] = {Qt::Key_P, Qt::Key_D, Qt::Key_Backspace, Qt::Key_Backspace};
    size_t next = 0;
    for (auto _ : state) {
        QTest::keyClick(field, keys[next]);
        w.frm->repaint(); // the narrowed list, drawn
        next = (next + 1) % std::size(keys);
    }
    state.counters["shown_after_last_key"] = w.frm->LV->Count();
    Dialogs::Install(nullptr);
}

// The peak resident memory of this process, in bytes (Linux).
double PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return 1024.0 * std::atof(line.c_str() + 6);
    return 0;
}

// A whole start as a program: this program run as a child that starts the window on the
// document of `document` (or an empty main window without one), paints it, prints the moment
// of its painted frame, of the frame after it (which draws the icons that the first frame shows
// blanks for) and its peak memory, and ends at once. The wall time from the start of
// the process to that frame is the start a user waits for; the process's end, which follows, is
// none of it. Both processes read the same steady clock.
struct ChildStart {
    double seconds = 0;
    double withIconsSeconds = 0; // up to the frame with the icons drawn
    double peakBytes = 0;
};

ChildStart RunChild(const Document* document) {
    QProcess child;
    const auto start = Clock::now();
    child.start(QCoreApplication::applicationFilePath(),
                {"--start", document ? QString::fromStdString(document->root) : QString("-")});
    child.waitForFinished(-1);
    const QStringList said = QString::fromUtf8(child.readAllStandardOutput()).split(' ');
    ChildStart result;
    if (said.size() != 3) {
        std::fprintf(stderr, "the started window said nothing\n");
        std::exit(1);
    }
    const auto painted = Clock::time_point(Clock::duration(said[0].toLongLong()));
    const auto withIcons = Clock::time_point(Clock::duration(said[1].toLongLong()));
    result.seconds = std::chrono::duration<double>(painted - start).count();
    result.withIconsSeconds = std::chrono::duration<double>(withIcons - start).count();
    result.peakBytes = said[2].trimmed().toDouble();
    return result;
}

// The middle one of `values` (the mean of the two middle ones when they are even).
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Start to the painted window at `groups` groups, and an empty main window's program in the
// same run, one after the other; the peak memories of both, against the size of the file. The
// times are the medians of the runs: a start now and then delayed by the system (the disk
// taking an earlier run's files, another program) says nothing of the window.
void BM_StartToPaintedWindow(benchmark::State& state) {
    const int groups = static_cast<int>(state.range(0));
    Document document(groups);
    std::vector<double> timed, withIcons, empty;
    double peak = 0, emptyPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const ChildStart bare = RunChild(nullptr);
        empty.push_back(bare.seconds);
        emptyPeak = std::max(emptyPeak, bare.peakBytes);
        QFile::remove(QString::fromStdString(document.paths.workingCopy));
        state.ResumeTiming();
        const ChildStart full = RunChild(&document);
        timed.push_back(full.seconds);
        withIcons.push_back(full.withIconsSeconds);
        peak = std::max(peak, full.peakBytes);
    }
    const double fileBytes = static_cast<double>(GeneratedConfig(groups).size());
    state.counters["start_ms"] = 1e3 * Median(timed);
    state.counters["with_icons_ms"] = 1e3 * Median(withIcons);
    state.counters["empty_window_ms"] = 1e3 * Median(empty);
    state.counters["ratio_to_empty"] = Median(timed) / Median(empty);
    state.counters["peak_mib"] = peak / 1048576.0;
    state.counters["empty_peak_mib"] = emptyPeak / 1048576.0;
    state.counters["file_mib"] = fileBytes / 1048576.0;
    state.counters["memory_ratio_to_file"] = (peak - emptyPeak) / fileBytes;
}

// The child of RunChild: `root` is a document's folder, "-" for the empty window. As the program
// does, it starts working out the document's list before the application connects to the display.
[[noreturn]] void StartChild(int argc, char** argv, const std::string& root) {
    StartupPaths paths;
    paths.programFolder = root;
    paths.settingsFile = root + "filt_cfg.ini";
    paths.workingCopy = root + "run/listfilter.ini";
    paths.currentFolder = root;
    std::unique_ptr<DocumentPrefetch> prefetch;
    if (root != "-") {
        setenv("XDG_RUNTIME_DIR", (root + "run").c_str(), 1);
        prefetch = std::make_unique<DocumentPrefetch>(TFrm::DocumentPathAtStart(paths));
    }
    QApplication app(argc, argv);
    QuietDialogs dialogs;
    Dialogs::Install(&dialogs);
    // The windows stay up until the process ends: taking them down is no part of the start.
    std::unique_ptr<QMainWindow> empty;
    AppWindows windows;
    if (root == "-")
        empty = StartEmptyWindow();
    else
        windows = StartWindow(paths, std::move(prefetch));
    const auto painted = Clock::now().time_since_epoch().count();
    // The next turn of the event loop brings the icons, and the one after draws them where
    // they were blank.
    QApplication::processEvents();
    QApplication::processEvents();
    const auto withIcons = Clock::now().time_since_epoch().count();
    std::printf("%lld %lld %.0f\n", static_cast<long long>(painted), static_cast<long long>(withIcons),
                PeakResidentBytes());
    std::fflush(stdout);
    std::_Exit(0); // the window is painted: what follows is no part of the start
}

BENCHMARK(BM_ListClickToShownGroup)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewGroupToShownPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetItToRefilledList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterKeystrokeToNarrowedList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteGroupToRefilledList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToPaintedWindow)->Arg(10000)->Arg(100000)->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace

// A data folder whose MIME folder lacks "globs2", ahead of the system's.
void UseMimeFolderWithoutPatterns(const QTemporaryDir& dir) {
    QDir().mkpath(dir.path() + "/mime/packages");
    setenv("XDG_DATA_HOME", QFile::encodeName(dir.path()).constData(), 1);
}

int main(int argc, char** argv) {
    QTemporaryDir data;
    UseMimeFolderWithoutPatterns(data);
    if (argc == 3 && std::string(argv[1]) == "--start") StartChild(argc, argv, argv[2]);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
