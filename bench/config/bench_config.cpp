// Group switch (store one group, load another) and opening (common settings and group list)
// on generated configurations, each against the plain file access it cannot beat, timed in the
// same run: one read plus one write of the file for a switch, one read for opening. The store
// replaces the working copy durably (synced, then renamed), so its limit is a copy written the
// same way; a plain buffered copy is reported beside it.
#include "config/common_settings.h"
#include "config/groups.h"
#include "generated_config.h"
#include "support/ini_profile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using Clock = std::chrono::steady_clock;

struct Folder {
    std::filesystem::path dir;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench_config_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
    }
    ~Folder() { std::filesystem::remove_all(dir); }
};

// The fastest plain read: one sized buffer filled by block reads, so the limit is not flattered.
std::string ReadAll(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    bytes.resize(std::filesystem::file_size(path));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void BM_GroupSwitch(benchmark::State& state) {
    const int groups = static_cast<int>(state.range(0));
    Folder folder;
    const std::string path = (folder.dir / "listfilter.ini").string();
    const std::string copy = (folder.dir / "copy.ini").string();
    WriteAll(path, GeneratedConfig(groups));
    // Two groups in the middle of the file, so the store and the load each cross half of it.
    const std::string a = GeneratedGroupName(groups / 2), b = GeneratedGroupName(groups / 2 + 1);
    GroupData open = FillData(path, a, GroupData{}).Data;
    double op = 0, base = 0, plain = 0;
    int32_t edit = 0;
    for (auto _ : state) {
        open.HS = 5000 + (edit++ % 2); // an edited group, so every store writes the file
        auto t = Clock::now();
        SaveOption(path, open, true);
        const FillResult next = FillData(path, b, open);
        benchmark::DoNotOptimize(next);
        const double spent = Seconds(t);
        op += spent;
        state.SetIterationTime(spent);

        t = Clock::now();
        IniDocument(ReadAll(path)).Save(copy, true);
        base += Seconds(t);

        t = Clock::now();
        WriteAll(copy, ReadAll(path));
        plain += Seconds(t);
    }
    state.counters["file_copy_ms"] = 1e3 * base / static_cast<double>(state.iterations());
    state.counters["ratio_to_copy"] = op / base;
    state.counters["ratio_to_plain_copy"] = op / plain;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void BM_Opening(benchmark::State& state) {
    const int groups = static_cast<int>(state.range(0));
    Folder folder;
    const std::string path = (folder.dir / "listfilter.ini").string();
    WriteAll(path, GeneratedConfig(groups));
    CommonSettings settings;
    settings.AA = true; // as loaded, so the load stores nothing
    double op = 0, base = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        settings = ReadGen(path, settings);
        const std::vector<GroupEntry> list = ReadExts(path);
        benchmark::DoNotOptimize(list);
        const double spent = Seconds(t);
        op += spent;
        state.SetIterationTime(spent);

        t = Clock::now();
        benchmark::DoNotOptimize(ReadAll(path));
        base += Seconds(t);
    }
    state.counters["file_read_ms"] = 1e3 * base / static_cast<double>(state.iterations());
    state.counters["ratio_to_read"] = op / base;
}

} // namespace

BENCHMARK(BM_GroupSwitch)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Opening)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
