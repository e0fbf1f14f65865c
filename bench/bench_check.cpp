// SPDX-License-Identifier: GPL-3.0-or-later
// What the check before an apply costs: 100,000 empty files in one folder, checked with new
// names that are all free, that renumber the files by one (a chain through the whole folder),
// and that are all one name (every row but the first a duplicate). Prints the best wall time of
// each, and its CPU time, which a machine busy with other work leaves closer to what an idle one
// shows. The check must stay within 200 ms.
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "rename/Check.h"
#include "filelist/FileList.h"

namespace {

// 100,000 unless the first argument gives another count.
int kFiles = 100000;
constexpr int kRepeats = 5;

std::string Numbered(int n) { return "photo-" + std::to_string(n) + ".jpg"; }

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Timing {
  double wall = 1e9, cpu = 1e9;
};

// The best times of kRepeats checks of a list of every file with the new names given by
// newName; the number of rows found failing must be failing.
Timing BestCheck(const std::string& folder, const std::function<std::string(int)>& newName,
                 std::size_t failing) {
  varnel::FileList list;
  for (int n = 0; n < kFiles; ++n)
    list.SetCells(varnel::NewNameColumn, list.AddFile(folder + Numbered(n)), newName(n));
  Timing best;
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    const double wall = WallSeconds(), cpu = CpuSeconds();
    const varnel::NameCheck check = varnel::CheckNewNames(list);
    best.wall = std::min(best.wall, WallSeconds() - wall);
    best.cpu = std::min(best.cpu, CpuSeconds() - cpu);
    if (check.failing.size() != failing) throw std::runtime_error("unexpected verdicts");
  }
  return best;
}

void Print(const char* what, Timing t) {
  std::printf("%-15s %6.1f ms wall, %6.1f ms CPU\n", what, t.wall * 1e3, t.cpu * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) kFiles = std::atoi(argv[1]);
  std::string pattern = "/tmp/varnel-bench-check-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  const std::string folder = pattern + "/";
  for (int n = 0; n < kFiles; ++n) std::ofstream(folder + Numbered(n));

  const Timing free = BestCheck(
      folder, [](int n) { return "trip-" + std::to_string(n); }, 0);
  const Timing chain = BestCheck(
      folder, [](int n) { return Numbered(n + 1); }, 0);
  const Timing same = BestCheck(
      folder, [](int) { return std::string("one.jpg"); }, kFiles - 1);
  std::filesystem::remove_all(folder);

  std::printf("rows:           %d in one folder\n", kFiles);
  Print("free names:", free);
  Print("a chain of all:", chain);
  Print("all one name:", same);
  return 0;
}
