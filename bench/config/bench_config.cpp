// SPDX-License-Identifier: MIT
// Group switch (store one group, load another) and opening (common settings and group list)
// on generated configurations, each against the plain file access it cannot beat, timed in the
// same run: a plain copy (one read plus the write of a new file of the same bytes) for a
// switch, one read for opening. Both limits use the cheapest calls there are: for the copy a
// read into an unfilled buffer of the file's size and the write of a fresh file (created,
// written, closed; its removal is not timed); for opening a read into a buffer whose pages are
// in memory already, so neither an allocation nor a page fault is counted in the limit. Wall-clock ratios
// drive the timing; ratios of the process's CPU time (user and system) are reported beside them, as they hold
// steady on a loaded machine.
#include "config/common_settings.h"
#include "config/groups.h"
#include "config/opening.h"
#include "generated_config.h"
#include "plain_read.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Wall and CPU time of the process (which runs the benchmark on one thread), taken together.
struct Stamp {
    Clock::time_point wall;
    double cpu;
};

double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

Stamp Now() {
    return {Clock::now(), CpuSeconds()};
}

// Time spent since `from`, added to the running sums.
struct Spent {
    double wall = 0, cpu = 0;
    double Add(const Stamp& from) {
        const Stamp now = Now();
        const double w = std::chrono::duration<double>(now.wall - from.wall).count();
        wall += w;
        cpu += now.cpu - from.cpu;
        return w;
    }
};

struct Folder {
    std::filesystem::path dir;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench_config_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
    }
    ~Folder() { std::filesystem::remove_all(dir); }
};

// The fastest plain read: one sized buffer, never zero-filled, filled by read calls, so the
// limit is not flattered.
struct Block {
    std::unique_ptr<char[]> data;
    size_t size = 0;
};
Block ReadBlock(const std::string& path) {
    Block block;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return block;
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        const size_t size = static_cast<size_t>(st.st_size);
        block.data = std::make_unique_for_overwrite<char[]>(size);
        while (block.size < size) {
            const ssize_t n = ::read(fd, block.data.get() + block.size, size - block.size);
            if (n <= 0) break;
            block.size += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    return block;
}

// Writes a new file of `size` bytes; false when it exists already or a write fails.
bool WriteNewFile(const std::string& path, const char* data, size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return ::close(fd) == 0 && done == size;
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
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
    Spent op, base;
    int32_t edit = 0;
    for (auto _ : state) {
        open.HS = 5000 + (edit++ % 2); // an edited group, so every store writes the file
        Stamp t = Now();
        SaveOption(path, open, true);
        const FillResult next = FillData(path, b, open);
        benchmark::DoNotOptimize(next);
        state.SetIterationTime(op.Add(t));

        t = Now();
        const Block block = ReadBlock(path);
        if (!WriteNewFile(copy, block.data.get(), block.size)) state.SkipWithError("copy failed");
        base.Add(t);
        std::filesystem::remove(copy);
    }
    state.counters["file_copy_ms"] = 1e3 * base.wall / static_cast<double>(state.iterations());
    state.counters["ratio_to_copy"] = op.wall / base.wall;
    state.counters["cpu_ratio_to_copy"] = op.cpu / base.cpu;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

// Opening as the window does it (`oneRead` false: two calls, each reading the file), through
// the entry point that reads it once, or plainly (`plain`: the common settings read, then the
// file read again and listed by the plain reference pass).
void Opening(benchmark::State& state, bool oneRead, bool plain = false) {
    const int groups = static_cast<int>(state.range(0));
    Folder folder;
    const std::string path = (folder.dir / "listfilter.ini").string();
    WriteAll(path, GeneratedConfig(groups));
    CommonSettings settings;
    settings.AA = true; // as loaded, so the load stores nothing
    std::vector<char> buffer(std::filesystem::file_size(path), '\0');
    Spent op, base;
    for (auto _ : state) {
        Stamp t = Now();
        if (plain) {
            settings = ReadGen(path, settings);
            std::ifstream in(path, std::ios::binary);
            std::string bytes(std::filesystem::file_size(path), '\0');
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            const GroupList list = ListGroupsPlain(bytes);
            benchmark::DoNotOptimize(list);
        } else if (oneRead) {
            OpenedDocument opened = ReadDocument(path, settings);
            settings = opened.Common;
            benchmark::DoNotOptimize(opened);
        } else {
            settings = ReadGen(path, settings);
            const GroupList list = ReadExts(path);
            benchmark::DoNotOptimize(list);
        }
        state.SetIterationTime(op.Add(t));

        t = Now();
        benchmark::DoNotOptimize(ReadInto(path, buffer));
        base.Add(t);
    }
    state.counters["file_read_ms"] = 1e3 * base.wall / static_cast<double>(state.iterations());
    state.counters["ratio_to_read"] = op.wall / base.wall;
    state.counters["cpu_ratio_to_read"] = op.cpu / base.cpu;
}

void BM_Opening(benchmark::State& state) {
    Opening(state, false);
}
void BM_OpeningOneRead(benchmark::State& state) {
    Opening(state, true);
}
void BM_OpeningPlain(benchmark::State& state) {
    Opening(state, false, true);
}

} // namespace

BENCHMARK(BM_GroupSwitch)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Opening)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpeningOneRead)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpeningPlain)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
