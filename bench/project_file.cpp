// Saving a project re-wraps its description to lines of at most 60 characters; a long pasted
// description without line breaks must not make the save slow.
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "services/StartupDefaults.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace tesk;

namespace {

// One line of words, `bytes` long.
std::string OneLineDescription(std::size_t bytes) {
  std::string text;
  text.reserve(bytes + 16);
  while (text.size() < bytes) text += "pillar stability under the abutment load of the gob ";
  text.resize(bytes);
  return text;
}

}  // namespace

static void BM_RewrapOneLine(benchmark::State& state) {
  const std::string description = OneLineDescription(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RewrapDescription(description));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RewrapOneLine)->Arg(16 << 10)->Arg(1600 << 10)->Unit(benchmark::kMillisecond);

static void BM_SaveProjectWithOneLineDescription(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "bench-save-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string description = OneLineDescription(static_cast<std::size_t>(state.range(0)));
  ProjectState p;
  FileNew(p, NewProjectOptions{}, true, true);
  p.CurrentFileName = folder + "/long.TKR";
  for (auto _ : state) {
    p.ProjDescription = description;  // the save replaces it with the re-wrapped text
    FileSave(p);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveProjectWithOneLineDescription)->Arg(1600 << 10)->Unit(benchmark::kMillisecond);

// A file whose second item is a number of `range(0)` digits is refused: the refusal quotes only the
// item's start and length, so it takes about as long as the refusal of a short bad item.
// The refusal of a file holding `text`, read again and again.
static void RefuseFile(benchmark::State& state, const std::string& text) {
  std::string folder = (std::filesystem::temp_directory_path() / "bench-refuse-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path file = folder + "/refused.TKR";
  std::ofstream(file, std::ios::binary) << text;
  ProjectState p;
  FileNew(p, NewProjectOptions{}, true, true);
  for (auto _ : state) benchmark::DoNotOptimize(FileOpen(p, file, NewProjectOptions{}));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  std::filesystem::remove_all(folder);
}

static void BM_RefuseFileWithALongItem(benchmark::State& state) {
  RefuseFile(state,
             "FRUV_101\r\n" + std::string(static_cast<std::size_t>(state.range(0)), '7') + "\r\n");
}
BENCHMARK(BM_RefuseFileWithALongItem)
    ->Arg(400)
    ->Arg(250000)
    ->Arg(1000000)
    ->Arg(2000000)
    ->Unit(benchmark::kMillisecond);

// For comparison: a file of the same size whose bad item is short, after a long description.
static void BM_RefuseFileWithAShortItemAfterALongDescription(benchmark::State& state) {
  std::string text = "FRUV_101\r\n 0 \r\nt\r\n##StartDesc##\r\n";
  while (text.size() < static_cast<std::size_t>(state.range(0)))
    text += std::string(58, 'd') + "\r\n";
  RefuseFile(state, text + "##EndDesc##\r\n##TESK START##\r\nx\r\n");
}
BENCHMARK(BM_RefuseFileWithAShortItemAfterALongDescription)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
