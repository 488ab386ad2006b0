// SPDX-License-Identifier: MIT
// A group test with the sample plugin, from the test's start to the shown preview with the
// viewer window and both thumbnails, then closed:
//   InProcess     the module loaded into this process, as the tool did before the plugin host
//   HostWarm      the plugin host already running with the module loaded (every later test)
//   HostCold      a fresh plugin host each time: process start, Qt start, module load
// The host rounds also include writing the probe record and the Escape that closes the window.
// Run with QT_QPA_PLATFORM=offscreen.
#include "harness/plugin_host_client.h"
#include "harness/plugin_session.h"
#include "harness/tpreviewfrm.h"
#include "qt_adapters/dialogs.h"
#include "quiet_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Files {
    QTemporaryDir dir;
    std::string ini;
    QString text;
    std::string module = std::string(FC_PLUGIN_DIR) + "/sample_viewer.wlx";
    Files() {
        ini =
            Write("listfilter.ini", "[General]\r\n[TXT]\r\nDefault=0\r\nFormat_TXT=cat\t%fn%\tText\r\n\r\n");
        QByteArray lines;
        for (int i = 0; i < 200; ++i)
            lines += "line " + QByteArray::number(i) + " of the sample text shown by the viewer\n";
        text = QString::fromStdString(Write("notes.txt", lines));
        qputenv("FILTER_CFG_HOST_PROBE", dir.filePath("probe.txt").toUtf8());
    }
    std::string Write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName().toStdString();
    }
};

Files& Shared() {
    static Files files;
    return files;
}

void BM_InProcess(benchmark::State& state) {
    Files& files = Shared();
    QuietDialogs dialogs;
    Dialogs::Install(&dialogs);
    PluginSession session;
    TPreviewFrm preview;
    session.Library().ModulePath = files.module;
    if (!session.Load(false, files.ini, nullptr)) state.SkipWithError("module did not load");
    for (auto _ : state) {
        session.OpenListWindow(&preview, files.text, 0, nullptr);
        session.LoadThumbnail(preview.SmallThumb, files.text, 0, nullptr);
        session.LoadThumbnail(preview.BigThumb, files.text, 0, nullptr);
        preview.setWindowTitle("[notes.txt] - Preview");
        preview.show();
        QApplication::processEvents();
        preview.close();
        session.CloseListWindow();
        QApplication::processEvents();
    }
    Dialogs::Install(nullptr);
}

void RunHostTest(benchmark::State& state, bool fresh) {
    Files& files = Shared();
    QuietDialogs dialogs;
    Dialogs::Install(&dialogs);
    PluginHostClient::SetHostProgram(FC_PROBE_HOST);
    QWidget owner;
    PluginHostClient host(&owner);
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            host.Shutdown();
            state.ResumeTiming();
        }
        if (!host.Load(files.module, false, files.ini) ||
            host.RunTest(files.text, 0, 0, true, "[notes.txt] - Preview") != PluginHostClient::Outcome::Done)
            state.SkipWithError("the plugin host did not answer");
    }
    host.Shutdown();
    Dialogs::Install(nullptr);
}

void BM_HostWarm(benchmark::State& state) {
    RunHostTest(state, false);
}
void BM_HostCold(benchmark::State& state) {
    RunHostTest(state, true);
}

BENCHMARK(BM_InProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HostWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HostCold)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
