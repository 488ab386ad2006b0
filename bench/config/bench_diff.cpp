// SPDX-License-Identifier: MIT
// The difference of two generated documents that differ in ten groups (a header size each),
// against one byte comparison of the same two texts in memory, the least any comparison does,
// timed in the same run. The goal at 10,000 groups is under 50 ms.
#include "config/document_diff.h"
#include "generated_config.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// `text` with the header size of ten groups spread over the file set to another value.
std::string WithTenGroupsChanged(std::string text, int groups) {
    for (int k = 0; k < 10; ++k) {
        const std::size_t header = text.find("]\r\n", text.size() / 10 * static_cast<std::size_t>(k) + 1);
        const std::size_t key = text.find("HeaderSize=", header);
        if (header == std::string::npos || key == std::string::npos || groups < 10) break;
        text.insert(key + 11, "9");
    }
    return text;
}

void BM_Diff(benchmark::State& state) {
    const int groups = static_cast<int>(state.range(0));
    const std::string before = GeneratedConfig(groups);
    const std::string after = WithTenGroupsChanged(before, groups);
    double op = 0, base = 0;
    std::size_t changes = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        const auto result = config::DiffDocuments(before, after);
        const double spent = std::chrono::duration<double>(Clock::now() - t).count();
        op += spent;
        state.SetIterationTime(spent);
        changes = result.size();
        t = Clock::now();
        benchmark::DoNotOptimize(
            std::memcmp(before.data(), after.data(), std::min(before.size(), after.size())));
        base += std::chrono::duration<double>(Clock::now() - t).count();
    }
    state.counters["compare_ms"] = 1e3 * base / static_cast<double>(state.iterations());
    state.counters["ratio_to_compare"] = op / base;
    state.counters["changes"] = static_cast<double>(changes);
    state.counters["bytes"] = static_cast<double>(after.size());
}

} // namespace

BENCHMARK(BM_Diff)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
