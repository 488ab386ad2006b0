// SPDX-License-Identifier: MIT
// The configuration check of a whole generated file (read, every section, every format line
// with its converter looked up in the host folder), against one plain read of the same file
// into a buffer already in memory, timed in the same run. The goal at 10,000 groups is under
// 200 ms. The process's CPU time for the check is reported beside the wall time, as it holds
// steady on a loaded machine.
#include "config/config_check.h"
#include "generated_config.h"
#include "plain_read.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Folder {
    std::filesystem::path dir;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench_check_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
    }
    ~Folder() { std::filesystem::remove_all(dir); }
};

void BM_Check(benchmark::State& state) {
    const int groups = static_cast<int>(state.range(0));
    Folder folder;
    const std::string path = (folder.dir / "listfilter.ini").string();
    std::ofstream(path, std::ios::binary) << GeneratedConfig(groups);
    // The generated format lines name %tcc%\bin\conv0.exe to conv4.exe.
    std::filesystem::create_directories(folder.dir / "host" / "bin");
    for (int k = 0; k < 5; ++k)
        std::ofstream(folder.dir / "host" / "bin" / ("conv" + std::to_string(k) + ".exe")) << "converter";
    const std::string host = (folder.dir / "host").string() + "/";
    std::vector<char> buffer(std::filesystem::file_size(path), '\0');
    double op = 0, base = 0, cpu = 0;
    size_t findings = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        const std::clock_t c = std::clock();
        const auto result = CheckConfigurationFile(path, host);
        cpu += static_cast<double>(std::clock() - c) / CLOCKS_PER_SEC;
        const double spent = std::chrono::duration<double>(Clock::now() - t).count();
        op += spent;
        state.SetIterationTime(spent);
        if (!result) state.SkipWithError("the file could not be read");
        findings = result ? result->size() : 0;
        t = Clock::now();
        benchmark::DoNotOptimize(ReadInto(path, buffer));
        base += std::chrono::duration<double>(Clock::now() - t).count();
    }
    state.counters["file_read_ms"] = 1e3 * base / static_cast<double>(state.iterations());
    state.counters["ratio_to_read"] = op / base;
    state.counters["check_cpu_ms"] = 1e3 * cpu / static_cast<double>(state.iterations());
    state.counters["findings"] = static_cast<double>(findings);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

} // namespace

BENCHMARK(BM_Check)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
