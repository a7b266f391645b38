// The CSV batch run's core road over 10,000 single-seam cases, whole and step by step: read the
// records, bind one to the project, save it, run the model, write the report pages, make the line.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "analysis/BatchResults.h"
#include "analysis/TraditionalAnalysis.h"
#include "analysis/VornaReportPages.h"
#include "project/InputReport.h"
#include "support/BatchHosts.h"
#include "tools/BatchCsv.h"

namespace {

namespace fs = std::filesystem;
using namespace tesk;

constexpr int kCases = 10000;

// Case i: 4 entries on 70 ft centres under a depth that varies from case to case.
std::string CaseLine(int i)
{
    std::string line = std::to_string(i) + ",Mine " + std::to_string(i % 97) + ",Panel,7," +
                       std::to_string(600 + i % 400) + ",20,80,90,4,70,70,70";
    for (int k = 13; k <= 18; ++k)
        line += ",0";
    line += ",1";  // 19
    for (int k = 20; k <= 26; ++k)
        line += ",0";
    line += ",21,21,21,900,162,60,0,0,0,45,Development,0,0,500,0,0,0,6\r\n";
    return line;
}

struct Workspace {
    fs::path dir;
    fs::path input;
    Workspace()
    {
        // TESK_BENCH_DIR picks the file system (a tmpfs shows the road without the disk flushes).
        const char* base = std::getenv("TESK_BENCH_DIR");
        std::string pattern = std::string(base ? base : "/tmp") + "/tesk-bench-batch-XXXXXX";
        dir = ::mkdtemp(pattern.data());
        input = dir / "cases.csv";
        std::ofstream out(input, std::ios::binary);
        out << "ID,Mine,Title\r\n";
        for (int i = 1; i <= kCases; ++i)
            out << CaseLine(i);
    }
    ~Workspace() { fs::remove_all(dir); }
};

Workspace& Space()
{
    static Workspace w;
    return w;
}

BatchRecord FirstRecord()
{
    SequentialReader in("h\r\n" + CaseLine(7));
    in.readLine();
    return ReadBatchRecord(in).record;
}

void BM_WholeRoad(benchmark::State& state)
{
    test::DirectBatchHost host;
    for (auto _ : state) {
        const BatchCsvOutcome out = RunBatchCsv(Space().input, Space().dir, host);
        if (out.done != kCases)
            state.SkipWithError("not every case ran");
    }
    state.counters["per_case_us"] =
        benchmark::Counter(kCases, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeRoad)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadRecords(benchmark::State& state)
{
    for (auto _ : state) {
        SequentialReader in = SequentialReader::fromFile(Space().input);
        in.readLine();
        int n = 0;
        while (ReadBatchRecord(in).kind == BatchRead::Record)
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond);

void BM_CheckAndBind(benchmark::State& state)
{
    const BatchRecord r = FirstRecord();
    test::DirectBatchHost host;
    for (auto _ : state) {
        host.FileNew();
        benchmark::DoNotOptimize(CheckBatchRecord(r));
        BindBatchRecord(r, Project(), 0, 0);
    }
}
BENCHMARK(BM_CheckAndBind)->Unit(benchmark::kMicrosecond);

void BM_Save(benchmark::State& state)
{
    test::DirectBatchHost host;
    host.FileNew();
    BindBatchRecord(FirstRecord(), Project(), 0, 0);
    fs::create_directories(Space().dir / "TESK");
    Project().CurrentFileName = (Space().dir / "TESK" / "007-Mine.tes").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(host.FileMenuSave());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_Run(benchmark::State& state)
{
    test::DirectBatchHost host;
    host.FileNew();
    BindBatchRecord(FirstRecord(), Project(), 0, 0);
    host.RunCase();  // the working records and derived values
    for (auto _ : state)
        benchmark::DoNotOptimize(RunVornaAnalysis(SeamPass::SingleSeam, nullptr));
}
BENCHMARK(BM_Run)->Unit(benchmark::kMicrosecond);

void BM_Pages(benchmark::State& state)
{
    test::DirectBatchHost host;
    host.FileNew();
    BindBatchRecord(FirstRecord(), Project(), 0, 0);
    host.RunCase();
    for (auto _ : state) {
        VORNA_WriteReportPages(1);
        VORNA_LoadOutBuf0(2);
    }
}
BENCHMARK(BM_Pages)->Unit(benchmark::kMicrosecond);

void BM_Line(benchmark::State& state)
{
    for (int s = 1; s <= 17; ++s)
        Batch().BatchResults(s) = 0.1f * static_cast<float>(s);
    for (auto _ : state)
        benchmark::DoNotOptimize(BatchResultsLine("7", "Main", &Batch().BatchResults));
}
BENCHMARK(BM_Line)->Unit(benchmark::kMicrosecond);

} // namespace
