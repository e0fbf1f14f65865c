// SPDX-License-Identifier: GPL-3.0-or-later
// How much the apply costs over the renames themselves: 100,000 empty files in one folder (or as
// many as the first argument says),
// renamed once through ApplyNewNames, with its plan and its journal (written into the
// benchmark's own folder), and once by a bare loop of renameat2 calls over the same names. Prints
// both times and their ratio, the user-space CPU time of each, which is where the apply's own
// cost shows (the renames themselves are kernel time), and the ratio of their whole CPU times,
// which other work on a busy machine disturbs less than the wall times.
//
// A shared machine slows the kernel's renames now and then by half, for seconds at a time, far
// more than the apply's own cost. So the two run as seven pairs, one right after the other, and
// the ratio printed is the median of the pairs' ratios: a pair whose halves met different
// machines is an outlier the median passes over. The best time of each is printed as well. Every
// run starts once the file system has settled what the run before left it to write.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "rename/Apply.h"
#include "filelist/FileList.h"

namespace {

// 100,000 unless the first argument gives another count.
int files = 100000;
constexpr int kRepeats = 7;
// Beside the benchmark's folder, on the same file system.
std::string settleFile;

using Clock = std::chrono::steady_clock;

double Seconds(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

struct CpuTimes {
  double user, system;
};

CpuTimes Cpu() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return {Seconds(usage.ru_utime), Seconds(usage.ru_stime)};
}

struct Timing {
  double wall = 1e9;
  double user = 1e9;
  double cpu = 1e9;  // user and system
};

class Stopwatch {
 public:
  Timing Elapsed() const {
    const CpuTimes now = Cpu();
    return {std::chrono::duration<double>(Clock::now() - wallStart_).count(),
            now.user - cpuStart_.user, now.user + now.system - cpuStart_.user - cpuStart_.system};
  }

 private:
  Clock::time_point wallStart_ = Clock::now();
  CpuTimes cpuStart_ = Cpu();
};

Timing Best(Timing a, Timing b) {
  return {std::min(a.wall, b.wall), std::min(a.user, b.user), std::min(a.cpu, b.cpu)};
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

void Print(const char* what, Timing t) {
  std::printf("%-13s %.3f s wall (%.2f us per file), %.3f s user, %.3f s CPU\n", what, t.wall,
              t.wall / files * 1e6, t.user, t.cpu);
}

// Lets the file system finish what the renames before left it. sync() writes their changes out,
// yet on ext4 the first fsync after a burst of 200,000 renames still waits some 20 ms longer than
// one on a quiet file system: the journal's fsync would pay that for the benchmark's own resets,
// which an apply after a quiet moment does not. A small fsync of a file of no use pays it here.
void Settle() {
  sync();
  const int fd = open(settleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || write(fd, "x", 1) != 1 || fsync(fd) != 0) throw std::runtime_error("settle failed");
  close(fd);
  unlink(settleFile.c_str());
}

// Renames every from[i] to to[i], as an apply would without the list around it.
Timing BareLoop(const std::vector<std::string>& from, const std::vector<std::string>& to) {
  Settle();
  const Stopwatch watch;
  for (std::size_t i = 0; i < from.size(); ++i)
    if (renameat2(AT_FDCWD, from[i].c_str(), AT_FDCWD, to[i].c_str(), RENAME_NOREPLACE) != 0)
      throw std::runtime_error("bare rename failed: " + from[i]);
  return watch.Elapsed();
}

Timing ThroughApply(const std::string& folder, const std::vector<std::string>& names,
                    const std::vector<std::string>& newNames) {
  varnel::FileList list;
  for (std::size_t i = 0; i < names.size(); ++i)
    list.SetCells(varnel::NewNameColumn, list.AddFile(folder + names[i]), newNames[i]);
  varnel::ApplySettings settings;
  settings.journal = true;
  Settle();
  const Stopwatch watch;
  const varnel::ApplyOutcome outcome = varnel::ApplyNewNames(list, settings);
  if (!outcome.journalError.empty() || !outcome.failures.empty())
    throw std::runtime_error("apply failed: " + outcome.journalError);
  return watch.Elapsed();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) files = std::stoi(argv[1]);
  std::string pattern = "/tmp/varnel-bench-apply-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  const std::string folder = pattern + "/";
  setenv("XDG_STATE_HOME", (pattern + "-state").c_str(), 1);
  settleFile = pattern + "-settle";

  std::vector<std::string> names, newNames, paths, newPaths;
  for (int i = 0; i < files; ++i) {
    names.push_back("photo-" + std::to_string(i) + ".jpg");
    newNames.push_back("trip-2024-" + std::to_string(i) + ".jpg");
    paths.push_back(folder + names.back());
    newPaths.push_back(folder + newNames.back());
    std::ofstream(paths.back());
  }

  // Alternate the two so that both meet the folder in the same state.
  Timing apply, bare;
  std::vector<double> wallRatios, cpuRatios;
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    const Timing applied = ThroughApply(folder, names, newNames);
    BareLoop(newPaths, paths);
    const Timing renamed = BareLoop(paths, newPaths);
    BareLoop(newPaths, paths);
    apply = Best(apply, applied);
    bare = Best(bare, renamed);
    wallRatios.push_back(applied.wall / renamed.wall);
    cpuRatios.push_back(applied.cpu / renamed.cpu);
  }
  std::filesystem::remove_all(folder);
  std::filesystem::remove_all(pattern + "-state");

  std::printf("files:        %d\n", files);
  Print("apply:", apply);
  Print("bare renames:", bare);
  std::printf("best ratio:   %.3f (wall, apply / bare), %.3f (CPU)\n", apply.wall / bare.wall,
              apply.cpu / bare.cpu);
  std::printf("ratio:        %.3f (wall, median of %d pairs), %.3f (CPU)\n", Median(wallRatios),
              kRepeats, Median(cpuRatios));
  return 0;
}
