// Recording a score in, and reading for the viewer, tables far larger than
// any table: a sparse file of 200 GB, as truncate makes one, and a real
// first line of 1 GB. Each should take well under 0.1 s. The files are made
// in a folder of their own under TMPDIR (default /tmp), which must hold 1 GB.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "scores/recordtable.h"

namespace {

// Removed when the program ends, the 1 GB file with it.
struct scratchfolder {
  std::string path;
  scratchfolder() {
    const char* tmp = std::getenv("TMPDIR");
    path = std::string(tmp && *tmp ? tmp : "/tmp") + "/letrivo-bench-XXXXXX";
    if (!mkdtemp(path.data())) std::abort();
  }
  ~scratchfolder() { std::filesystem::remove_all(path); }
};

const std::string& folder() {
  static const scratchfolder made;
  return made.path;
}

std::string tablein() { return folder() + "/Highscores.txt"; }

void makesparse(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ftruncate(fd, off_t(200) << 30) != 0) std::abort();
  close(fd);
}

// Made once; each round links it back as the table, since a recording
// replaces the table with a small one.
const std::string& longline() {
  static const std::string path = [] {
    std::string made = folder() + "/longline";
    int fd = open(made.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string block(1 << 20, 'Q');
    for (int i = 0; i < 1024; ++i) {
      if (write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) std::abort();
    }
    const std::string rest = "\nAMY 70\nBEN 60\nCAL 55\nMAX 50\nNED 40\nOLA 30\nPIA 20\nQUE 10\n";
    if (write(fd, rest.data(), rest.size()) != static_cast<ssize_t>(rest.size())) std::abort();
    close(fd);
    return made;
  }();
  return path;
}

void uselongline(const std::string& path) {
  std::filesystem::remove(path);
  if (link(longline().c_str(), path.c_str()) != 0) std::abort();
}

using maketable = void (*)(const std::string& path);

void record(benchmark::State& state, maketable make) {
  const std::string path = tablein();
  for (auto _ : state) {
    state.PauseTiming();
    make(path);
    state.ResumeTiming();
    std::string cause;
    if (recordintable(path, 2, score{"NEW", 45}, nullptr, cause) != recorded::placed) {
      state.SkipWithError(cause.c_str());
      break;
    }
  }
}

void view(benchmark::State& state, maketable make) {
  const std::string path = tablein();
  make(path);
  for (auto _ : state) {
    scoretable table;
    std::string cause;
    if (loadtable(path, table, cause) != readstatus::read) {
      state.SkipWithError(cause.c_str());
      break;
    }
    benchmark::DoNotOptimize(table);
  }
}

void record_sparse200GB(benchmark::State& state) { record(state, makesparse); }
void view_sparse200GB(benchmark::State& state) { view(state, makesparse); }
void record_firstline1GB(benchmark::State& state) { record(state, uselongline); }
void view_firstline1GB(benchmark::State& state) { view(state, uselongline); }

}  // namespace

BENCHMARK(record_sparse200GB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(view_sparse200GB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(record_firstline1GB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(view_firstline1GB)->Unit(benchmark::kMillisecond)->UseRealTime();
