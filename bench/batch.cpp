// The CSV batch run over single-seam cases: the core road over 10,000 cases, whole and step by step
// (read the records, bind one to the project, save it, run the model, write the report pages, make
// the line), and the road through the real development form and results window offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "project/BatchResults.h"
#include "analysis/TraditionalAnalysis.h"
#include "analysis/VornaReportPages.h"
#include "project/InputReport.h"
#include "support/BatchHosts.h"
#include "forms/FormsState.h"
#include "forms/ui/frmVORNAParm.h"
#include "results/ui/ResultsWindow.h"
#include "services/DataFolders.h"
#include "services/DeferredFlush.h"
#include "services/Messages.h"
#include "services/ui/AppDialogs.h"
#include "tools/BatchCsv.h"
#include "tools/ui/BatchTools.h"

namespace {

namespace fs = std::filesystem;
using namespace tesk;

constexpr int kCases = 10000;

// Case i: 4 entries on 70 ft centres under a depth that varies from case to case.
std::string CaseLine(int i) {
  std::string line = std::to_string(i) + ",Mine " + std::to_string(i % 97) + ",Panel,7," +
                     std::to_string(600 + i % 400) + ",20,80,90,4,70,70,70";
  for (int k = 13; k <= 18; ++k) line += ",0";
  line += ",1";  // 19
  for (int k = 20; k <= 26; ++k) line += ",0";
  line += ",21,21,21,900,162,60,0,0,0,45,Development,0,0,500,0,0,0,6\r\n";
  return line;
}

struct Workspace {
  fs::path dir;
  fs::path input;
  Workspace() {
    // TESK_BENCH_DIR picks the file system (a tmpfs shows the road without the disk flushes).
    const char* base = std::getenv("TESK_BENCH_DIR");
    std::string pattern = std::string(base ? base : "/tmp") + "/tesk-bench-batch-XXXXXX";
    dir = ::mkdtemp(pattern.data());
    Folders().RootDataPath = dir.string() + "/";  // the tool's case folder goes here too
    input = dir / "cases.csv";
    std::ofstream out(input, std::ios::binary);
    out << "ID,Mine,Title\r\n";
    for (int i = 1; i <= kCases; ++i) out << CaseLine(i);
  }
  ~Workspace() { fs::remove_all(dir); }
};

Workspace& Space() {
  static Workspace w;
  return w;
}

BatchRecord FirstRecord() {
  SequentialReader in("h\r\n" + CaseLine(7));
  in.readLine();
  return ReadBatchRecord(in).record;
}

// Arg 0: into an empty case folder (new files); 1: over the case files of the run before, which
// ext4 starts writing out at each rename over an old file.
void BM_WholeRoad(benchmark::State& state) {
  test::DirectBatchHost host;
  if (state.range(0) == 0)
    fs::remove_all(Space().dir / "TESK");
  else if (!fs::exists(Space().dir / "TESK") || fs::is_empty(Space().dir / "TESK"))
    RunBatchCsv(Space().input, Space().dir, host);
  for (auto _ : state) {
    const BatchCsvOutcome out = RunBatchCsv(Space().input, Space().dir, host);
    if (out.done != kCases) state.SkipWithError("not every case ran");
  }
  state.counters["per_case_us"] = benchmark::Counter(
      kCases, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeRoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadRecords(benchmark::State& state) {
  for (auto _ : state) {
    SequentialReader in = SequentialReader::fromFile(Space().input);
    in.readLine();
    int n = 0;
    while (ReadBatchRecord(in).kind == BatchRead::Record) ++n;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond);

void BM_CheckAndBind(benchmark::State& state) {
  const BatchRecord r = FirstRecord();
  test::DirectBatchHost host;
  for (auto _ : state) {
    host.FileNew();
    benchmark::DoNotOptimize(CheckBatchRecord(r));
    BindBatchRecord(r, Project(), 0, 0);
  }
}
BENCHMARK(BM_CheckAndBind)->Unit(benchmark::kMicrosecond);

void BM_Save(benchmark::State& state) {
  test::DirectBatchHost host;
  host.FileNew();
  BindBatchRecord(FirstRecord(), Project(), 0, 0);
  fs::create_directories(Space().dir / "TESK");
  Project().CurrentFileName = (Space().dir / "TESK" / "007-Mine.tes").string();
  for (auto _ : state) benchmark::DoNotOptimize(host.FileMenuSave());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

// The save as the batch makes it, a new file each: whole, the flush to disk left to one sync of
// the file system at the end (its time is the counter final_sync_ms, outside the per-save figure).
void BM_SaveInBatch(benchmark::State& state) {
  test::DirectBatchHost host;
  host.FileNew();
  BindBatchRecord(FirstRecord(), Project(), 0, 0);
  fs::create_directories(Space().dir / "TESK");
  DeferredFlush flush;
  int n = 0;
  for (auto _ : state) {
    Project().CurrentFileName =
        (Space().dir / "TESK" / ("save-" + std::to_string(++n) + ".tes")).string();
    benchmark::DoNotOptimize(host.FileMenuSave());
  }
  const auto start = std::chrono::steady_clock::now();
  flush.finish();
  state.counters["final_sync_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
BENCHMARK(BM_SaveInBatch)->Unit(benchmark::kMicrosecond);

void BM_Run(benchmark::State& state) {
  test::DirectBatchHost host;
  host.FileNew();
  BindBatchRecord(FirstRecord(), Project(), 0, 0);
  host.RunCase();  // the working records and derived values
  for (auto _ : state) benchmark::DoNotOptimize(RunVornaAnalysis(SeamPass::SingleSeam, nullptr));
}
BENCHMARK(BM_Run)->Unit(benchmark::kMicrosecond);

void BM_Pages(benchmark::State& state) {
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

void BM_Line(benchmark::State& state) {
  for (int s = 1; s <= 17; ++s) Batch().BatchResults(s) = 0.1f * static_cast<float>(s);
  for (auto _ : state)
    benchmark::DoNotOptimize(BatchResultsLine("7", "Main", &Batch().BatchResults));
}
BENCHMARK(BM_Line)->Unit(benchmark::kMicrosecond);

// Yes to every question (the tool's "Proceed?").
class YesPort final : public MessagePort {
 public:
  int showBox(const std::string&, int, const std::string&, const std::string&, int) override {
    return IdYes;
  }
};

// The open dialog answers with one file; nothing else is asked for.
class OneFileDialogs final : public AppDialogs {
 public:
  explicit OneFileDialogs(QString file) : file_(std::move(file)) {}
  std::optional<QString> fileDialog(QWidget*, const FileDialogRequest&) override { return file_; }
  int execModal(QDialog&) override { return 0; }
  std::optional<QColor> colorDialog(QWidget*, const QColor&) override { return std::nullopt; }
  std::optional<QFont> fontDialog(QWidget*, const QFont&) override { return std::nullopt; }

 private:
  QString file_;
};

// The same cases through the real development form and its results window, offscreen, as the
// batch tool drives them: per step, over kFormCases cases.
constexpr int kFormCases = 300;

class DirectToolsHost final : public BatchToolsHost {
 public:
  bool AskSaveChanges() override { return true; }
  void FileNew() override {
    tesk::FileNew(Project(), NewProjectOptionsFromSettings(), true, false);
  }
  bool FileMenuSave() override { return FileSave(Project()); }
  void ProjectReplaced() override {}
};

void BM_FormRoadBySteps(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  std::array<double, 6> spent{};  // new+bind+save (and the final sync), form load+show, Results,
                                  // results OK, form Cancel, posted events
  auto lap = [](Clock::time_point& t) {
    const Clock::time_point now = Clock::now();
    const double us = std::chrono::duration<double, std::micro>(now - t).count();
    t = now;
    return us;
  };
  DirectToolsHost host;
  const BatchRecord record = FirstRecord();
  fs::create_directories(Space().dir / "TESK");
  int done = 0;
  const auto widgetsBefore = QApplication::allWidgets().size();
  Forms().BatchMode = -1;  // as the tool: the form closes without questions
  for (auto _ : state) {
    DeferredFlush flush;  // as the tool: the case files reach the disk together
    for (int i = 0; i < kFormCases; ++i) {
      Clock::time_point t = Clock::now();
      host.FileNew();
      Batch().ClearCaseSlots();
      BindBatchRecord(record, Project(), 0, 0);
      Project().CurrentFileName =
          (Space().dir / "TESK" / ("form-" + std::to_string(i) + ".tes")).string();
      host.FileMenuSave();
      spent[0] += lap(t);
      auto* form = new frmVORNAParm;
      form->setAttribute(Qt::WA_DeleteOnClose);
      form->Form_Load();
      form->show();
      spent[1] += lap(t);
      ResultsCaller() = nullptr;
      form->cmdResults_Click();
      done += ResultsCaller() == form ? 1 : 0;
      spent[2] += lap(t);
      if (ResultsForm()) ResultsForm()->cmdOK_Click();
      spent[3] += lap(t);
      form->cmdCancel_Click();
      spent[4] += lap(t);
      QCoreApplication::sendPostedEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      spent[5] += lap(t);
    }
    Clock::time_point t = Clock::now();
    flush.finish();
    spent[0] += lap(t);
  }
  if (done != kFormCases * static_cast<int>(state.iterations()))
    state.SkipWithError("not every case ran");
  const double n = static_cast<double>(kFormCases) * static_cast<double>(state.iterations());
  const char* names[] = {"new_bind_save_us", "form_load_us",   "results_us",
                         "results_ok_us",    "form_cancel_us", "posted_events_us"};
  double total = 0;
  for (std::size_t k = 0; k < spent.size(); ++k) {
    state.counters[names[k]] = spent[k] / n;
    total += spent[k];
  }
  state.counters["per_case_us"] = total / n;
  Forms().BatchMode = 0;
  // Widgets still alive after the cases (a leak would slow every later case).
  state.counters["widgets_left"] =
      static_cast<double>(QApplication::allWidgets().size() - widgetsBefore);
}
BENCHMARK(BM_FormRoadBySteps)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole tool through the options dialog's handler, kFormCases cases.
void BM_FormRoadWhole(benchmark::State& state) {
  const fs::path input = Space().dir / "form-cases.csv";
  {
    std::ofstream out(input, std::ios::binary);
    out << "ID,Mine,Title\r\n";
    for (int i = 1; i <= kFormCases; ++i) out << CaseLine(i);
  }
  YesPort yes;
  MessagePort* previous = SetMessagePort(&yes);
  OneFileDialogs dialogs(QString::fromStdString(input.string()));
  DirectToolsHost host;
  QWidget options;
  const auto widgetsBefore = QApplication::allWidgets().size();
  for (auto _ : state) BatchProcessCSV(&options, dialogs, host);
  SetMessagePort(previous);
  state.counters["widgets_left"] =
      static_cast<double>(QApplication::allWidgets().size() - widgetsBefore);
  state.counters["per_case_us"] = benchmark::Counter(
      kFormCases, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FormRoadWhole)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The form road needs a QApplication; offscreen unless a platform is asked for.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
