// SPDX-License-Identifier: MIT
// The main window at 10,000 groups, driven as a user drives it: a click on a list entry until
// its group page is shown (the group left is stored first); New group until its empty page is
// shown (the open group is stored first); and Set it! until the refilled list is shown. The goal
// for each is one frame (16 ms).
// Run with QT_QPA_PLATFORM=offscreen.
#include "app/app_windows.h"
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
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

struct Window {
    QTemporaryDir dir;
    std::string workingCopy;
    AppWindows windows;
    TFrm* frm = nullptr;

    explicit Window(int groups) {
        const std::string root = QDir(dir.path()).canonicalPath().toStdString() + "/";
        QDir().mkpath(QString::fromStdString(root + "run"));
        setenv("XDG_RUNTIME_DIR", (root + "run").c_str(), 1);
        StartupPaths paths;
        paths.programFolder = root;
        paths.settingsFile = root + "filt_cfg.ini";
        paths.workingCopy = workingCopy = root + "run/listfilter.ini";
        paths.currentFolder = root;
        WriteFileAtomic(root + "listfilter.ini", GeneratedConfig(groups), {});
        windows = CreateAppWindows(paths);
        frm = windows.Frm.get();
        frm->resize(1000, 700);
        frm->show();
        QApplication::processEvents();
    }
    ~Window() { frm->DiscardAndClose(); }

    void Click(QModelIndex item) {
        frm->LV->scrollTo(item);
        QTest::mouseClick(frm->LV->viewport(), Qt::LeftButton, {}, frm->LV->visualRect(item).center());
    }
};

void BM_ListClickToShownGroup(benchmark::State& state) {
    QuietDialogs dialogs;
    Dialogs::install(&dialogs);
    Window w(static_cast<int>(state.range(0)));
    const int count = w.frm->LV->Count();
    QModelIndex entries[] = {w.frm->LV->Entry(count / 3), w.frm->LV->Entry(2 * count / 3)};
    int next = 0;
    for (auto _ : state) {
        w.Click(entries[next]);
        w.frm->repaint(); // the shown page, drawn
        next = 1 - next;
    }
    Dialogs::install(nullptr);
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
    }
};

void BM_NewGroupToShownPage(benchmark::State& state) {
    QuietDialogs dialogs;
    Dialogs::install(&dialogs);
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
    Dialogs::install(nullptr);
}

// Set it! writes the file with the new group and lists the groups from the file again, so it
// can never beat one copy of the working copy (a read and the write of a new file of the same
// bytes), which is timed in the same run for the ratio.
void BM_SetItToRefilledList(benchmark::State& state) {
    QuietDialogs dialogs;
    Dialogs::install(&dialogs);
    Window w(static_cast<int>(state.range(0)));
    w.Click(w.frm->LV->Entry(1));
    NewGroupSteps steps{w};
    const std::string copy = w.workingCopy + ".copy";
    double timed = 0, copied = 0;
    for (auto _ : state) {
        state.PauseTiming();
        steps.Settle();
        steps.NewGroup();
        steps.Settle();
        steps.Name();
        steps.Settle();
        auto start = Clock::now();
        const FileRead read = ReadWholeFile(w.workingCopy);
        WriteFileAtomic(copy, read.bytes, {});
        copied += Seconds(start);
        std::remove(copy.c_str());
        state.ResumeTiming();
        start = Clock::now();
        steps.SetIt();
        steps.Drawn();
        timed += Seconds(start);
    }
    state.counters["file_copy_ms"] = 1e3 * copied / static_cast<double>(state.iterations());
    state.counters["ratio_to_copy"] = timed / copied;
    Dialogs::install(nullptr);
}

BENCHMARK(BM_ListClickToShownGroup)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewGroupToShownPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetItToRefilledList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
