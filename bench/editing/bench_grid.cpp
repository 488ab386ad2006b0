// SPDX-License-Identifier: MIT
// The format-line grid at 10,000 rows: adding a row (and opening its editor), toggling the
// viewer default (which clears it on every other row), and deleting every other row.
// Run with QT_QPA_PLATFORM=offscreen.
#include "editing/format_grid.h"
#include "qt_adapters/dialogs.h"
#include "quiet_dialogs.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Each row gets a converter path and description numbered by its index; only row 0 has "True" in
// its first field, every other row an empty one.
std::vector<FormatLineRow> MakeRows(int count) {
    std::vector<FormatLineRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({i == 0 ? "True" : "", "TXT", "C:\\tools\\conv" + std::to_string(i) + ".exe",
                        "%fn% %o%", "converter " + std::to_string(i), ""});
    return rows;
}

// The grid is sized and shown before its rows are set, and pending events are handled, so layout
// and first paint happen before any benchmark timing starts.
struct ShownGrid {
    FormatGrid grid;
    ShownGrid(int rows) {
        grid.resize(900, 400);
        grid.show();
        grid.SetRows(MakeRows(rows));
        QApplication::processEvents();
    }
};

// Only AddEntry and the events it posts are timed; edit mode is then left and the last row removed
// untimed, so every iteration starts from the same row count.
void BM_AddEntry(benchmark::State& state) {
    ShownGrid g(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        g.grid.AddEntry();
        QApplication::processEvents();
        state.PauseTiming();
        g.grid.LeaveEditMode();
        g.grid.Model()->RemoveRows({g.grid.RowCount() - 1});
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_ToggleDefault(benchmark::State& state) {
    ShownGrid g(static_cast<int>(state.range(0)));
    int row = 0;
    for (auto _ : state) {
        // The stride 7919 spreads the toggled rows over the grid: at 10,000 rows the sequence is
        // 7919, 5838, 3757, …; at 100 rows it steps by 19, and it reaches every row, since 19 and
        // 100 share no factor.
        row = (row + 7919) % g.grid.RowCount();
        g.grid.Model()->setData(g.grid.Model()->index(row, FormatLineModel::Def), Qt::Checked,
                                Qt::CheckStateRole);
        QApplication::processEvents();
    }
}

void BM_DeleteEveryOtherRow(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ShownGrid g(count);
    for (auto _ : state) {
        // Rows are rebuilt and even rows selected untimed, across columns 0 to DefThumb (5,000
        // ranges at 10,000 rows), so only the delete and its events are timed.
        state.PauseTiming();
        g.grid.SetRows(MakeRows(count));
        QItemSelection selection;
        for (int r = 0; r < count; r += 2)
            selection.select(g.grid.Model()->index(r, 0),
                             g.grid.Model()->index(r, FormatLineModel::DefThumb));
        g.grid.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        QApplication::processEvents();
        state.ResumeTiming();
        g.grid.DeleteSelectedEntries();
        QApplication::processEvents();
    }
}

BENCHMARK(BM_AddEntry)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToggleDefault)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteEveryOtherRow)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // An existing platform choice is kept; it must be set before QApplication is constructed to
    // take effect.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QuietDialogs dialogs(Dialogs::Answer::Yes);
    Dialogs::Install(&dialogs);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Dialogs::Install(nullptr);
    return 0;
}
