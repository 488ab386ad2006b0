// SPDX-License-Identifier: MIT
// Profile reads and batched writes on generated configurations of 1,000 and 10,000 groups.
// Each benchmark measures its physical floor on the same file right before and right after its
// own loop (the mean of both, so that a burst of load on the machine skews it less) and
// reports the ratio as a counter: a read against reading the whole file into memory, ten
// batched writes against one read plus one write of the file.
#include "file_io/file_io.h"
#include "support/ini_profile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kKeys[] = {"Header",    "HeaderSize", "Resolution", "Pages", "Fit",  "DefSize",
                             "PrefThumb", "Disabled",   "Ext1",       "Ext2",  "Ext3", "Ext4"};

std::string GroupName(int group) {
    return "EXT" + std::to_string(group) + "|E" + std::to_string(group) + "X";
}

// 6 to 12 keys and 2 to 4 format lines per group, about 250 bytes a group; the last group
// holds all twelve keys, so the writes below replace lines rather than grow the file.
std::string Configuration(int groups) {
    std::mt19937 random(static_cast<unsigned>(groups));
    std::string text = "[General]\r\nTCPath=c:\\totalcmd\r\nDebug=0\r\n\r\n";
    for (int g = 0; g < groups; ++g) {
        const bool last = g == groups - 1;
        text += "[" + GroupName(g) + "]\r\n";
        const int keys = last ? 12 : 6 + static_cast<int>(random() % 7);
        for (int k = 0; k < keys; ++k)
            text += std::string(kKeys[k]) + "=" + std::to_string(random() % 100000) + "\r\n";
        const int formats = 2 + static_cast<int>(random() % 3);
        for (int f = 0; f < formats; ++f)
            text += "Format_" + std::string(1, static_cast<char>('A' + f)) + "=app" + std::to_string(f) +
                    ".exe\t-params %fn%\tdesc\r\n";
        text += "\r\n";
    }
    return text;
}

class Scratch {
public:
    Scratch() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_ini_XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string File(const std::string& name) const { return folder_ + "/" + name; }

private:
    std::string folder_;
};

// The configuration of `groups` groups written to a fresh file.
std::string WriteConfiguration(const Scratch& scratch, int groups) {
    const std::string path = scratch.File("listfilter" + std::to_string(groups) + ".ini");
    if (!WriteFileAtomic(path, Configuration(groups), {}).ok) std::abort();
    return path;
}

// Plain read of the whole file into memory, as any reader must do at least once.
std::string PlainRead(const std::string& path) {
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) std::abort();
    bytes.resize(static_cast<std::size_t>(st.st_size));
    if (::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::close(fd);
    return bytes;
}

void PlainWrite(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::close(fd);
}

double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

struct Cost {
    double wall = 0, cpu = 0; // seconds
};

Cost MeanOf(const Cost& a, const Cost& b) {
    return {(a.wall + b.wall) / 2, (a.cpu + b.cpu) / 2};
}

// Mean cost of one call over at least 200 ms.
template <typename F> Cost CostPerCall(F&& f) {
    using Clock = std::chrono::steady_clock;
    int calls = 0;
    const double cpu = CpuSeconds();
    const auto start = Clock::now();
    do {
        f();
        ++calls;
    } while (Clock::now() - start < std::chrono::milliseconds(200) || calls < 5);
    return {std::chrono::duration<double>(Clock::now() - start).count() / calls,
            (CpuSeconds() - cpu) / calls};
}

// Times the benchmark loop itself, so that its mean can be set against a floor.
class LoopTimer {
public:
    LoopTimer() : start_(std::chrono::steady_clock::now()), cpu_(CpuSeconds()) {}
    Cost PerIteration(const benchmark::State& state) const {
        const double n = static_cast<double>(state.iterations());
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() / n,
                (CpuSeconds() - cpu_) / n};
    }

private:
    std::chrono::steady_clock::time_point start_;
    double cpu_;
};

void BM_FileRead(benchmark::State& state) {
    Scratch scratch;
    const std::string path = WriteConfiguration(scratch, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRead(path));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PlainRead(path).size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FileRead)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// A key of the last group: the whole file must be read and scanned.
void BM_ReadIniStringLastSection(benchmark::State& state) {
    Scratch scratch;
    const int groups = static_cast<int>(state.range(0));
    const std::string path = WriteConfiguration(scratch, groups);
    const std::string section = GroupName(groups - 1);
    const auto floor = [&] { return CostPerCall([&] { benchmark::DoNotOptimize(PlainRead(path)); }); };
    const Cost before = floor();
    const LoopTimer timer;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadIniString(section, "Format_B", "", path));
    const Cost loop = timer.PerIteration(state);
    state.counters["ratio_to_file_read"] = loop.wall / MeanOf(before, floor()).wall;
    if (ReadIniString(section, "Format_B", "", path).value != "app1.exe\t-params %fn%\tdesc") std::abort();
    state.SetComplexityN(groups);
}
BENCHMARK(BM_ReadIniStringLastSection)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// Loading a group reads a dozen keys of one section in a row from an unchanged file; every
// read goes to the disk again, so the cost per read stays that of one file read.
void BM_ReadIniStringRepeated(benchmark::State& state) {
    Scratch scratch;
    const int groups = static_cast<int>(state.range(0));
    const std::string path = WriteConfiguration(scratch, groups);
    const std::string section = GroupName(groups / 2);
    const auto floor = [&] { return CostPerCall([&] { benchmark::DoNotOptimize(PlainRead(path)); }); };
    const Cost before = floor();
    const LoopTimer timer;
    for (auto _ : state)
        for (const char* key : kKeys)
            benchmark::DoNotOptimize(ReadIniString(section, key, "", path));
    const Cost loop = timer.PerIteration(state);
    state.counters["ratio_per_read_to_file_read"] =
        loop.wall / static_cast<double>(std::size(kKeys)) / MeanOf(before, floor()).wall;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * std::size(kKeys)));
    state.SetComplexityN(groups);
}
BENCHMARK(BM_ReadIniStringRepeated)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// Repeated reads of an unchanged file go to one loaded copy: a caller that reads a dozen keys
// in a row (a group load) loads the file once and reads from memory, while ReadIniString itself
// reads the disk every time, so that it never returns a stale value. The counter sets one read
// of a key of the last group against one plain read of the whole file.
void BM_IniDocumentRepeatedReads(benchmark::State& state) {
    Scratch scratch;
    const int groups = static_cast<int>(state.range(0));
    const std::string path = WriteConfiguration(scratch, groups);
    const std::string section = GroupName(groups - 1);
    const auto floor = [&] { return CostPerCall([&] { benchmark::DoNotOptimize(PlainRead(path)); }); };
    const Cost before = floor();
    const auto doc = IniDocument::Load(path);
    const LoopTimer timer;
    for (auto _ : state)
        for (const char* key : kKeys)
            benchmark::DoNotOptimize(doc->Read(section, key, ""));
    const Cost loop = timer.PerIteration(state);
    state.counters["ratio_per_read_to_file_read"] =
        loop.wall / static_cast<double>(std::size(kKeys)) / MeanOf(before, floor()).wall;
    if (doc->Read(section, "Format_B", "").value != "app1.exe\t-params %fn%\tdesc") std::abort();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * std::size(kKeys)));
}
// The section is found once; later reads of it do not grow with the file.
BENCHMARK(BM_IniDocumentRepeatedReads)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Ten keys of the last group written together: one load, ten edits in memory, one atomic save.
// Floors: a plain read plus a plain write of the file ("copy"), and the same with the save's
// own durability steps: temporary file, fsync, rename ("safe copy"). The CPU ratio shows the
// work beyond waiting for the disk.
void BM_IniDocumentTenWrites(benchmark::State& state) {
    Scratch scratch;
    const int groups = static_cast<int>(state.range(0));
    const std::string path = WriteConfiguration(scratch, groups);
    const std::string copy = scratch.File("copy.ini");
    const std::string section = GroupName(groups - 1);
    const auto copyFloor = [&] { return CostPerCall([&] { PlainWrite(copy, PlainRead(path)); }); };
    const auto safeCopyFloor = [&] {
        return CostPerCall([&] {
            if (!WriteFileAtomic(copy, PlainRead(path), {}).ok) std::abort();
        });
    };
    const Cost copyBefore = copyFloor(), safeBefore = safeCopyFloor();
    long round = 0;
    const LoopTimer timer;
    for (auto _ : state) {
        auto doc = IniDocument::Load(path);
        const std::string value = std::to_string(10000000 + round++ % 2); // every round changes the file
        for (int k = 0; k < 10; ++k)
            doc->Write(section, kKeys[k], value);
        if (!doc->Save(path)) std::abort();
    }
    const Cost loop = timer.PerIteration(state);
    const Cost copyCost = MeanOf(copyBefore, copyFloor()), safeCost = MeanOf(safeBefore, safeCopyFloor());
    state.counters["ratio_to_copy"] = loop.wall / copyCost.wall;
    state.counters["ratio_to_safe_copy"] = loop.wall / safeCost.wall;
    state.counters["cpu_ratio_to_copy"] = loop.cpu / copyCost.cpu;
    state.SetComplexityN(groups);
}
BENCHMARK(BM_IniDocumentTenWrites)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// The same ten keys written one call at a time, each a full read and atomic save.
void BM_WriteIniStringTenTimes(benchmark::State& state) {
    Scratch scratch;
    const int groups = static_cast<int>(state.range(0));
    const std::string path = WriteConfiguration(scratch, groups);
    const std::string section = GroupName(groups - 1);
    long round = 0;
    for (auto _ : state) {
        const std::string value = std::to_string(10000000 + round++ % 2);
        for (int k = 0; k < 10; ++k)
            if (!WriteIniString(section, kKeys[k], value, path)) std::abort();
    }
    state.SetComplexityN(groups);
}
BENCHMARK(BM_WriteIniStringTenTimes)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
