// SPDX-License-Identifier: GPL-3.0-or-later
// varnel-cli --apply against the physical limit, at 100,000 and 1,000,000 files in one folder:
// the whole command (reading the paths, the plan, the journal, the renames, the listing) against
// a bare loop of renameat2 calls relative to the folder over the same names, with the names made
// beforehand. Three runs of each at each size, and their medians.
//   bench_cli_apply VARNEL_CLI
// The folders go under /tmp and are removed after; journals go to a folder of the benchmark's own.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::vector<std::string> Names(const char* stem, int count) {
  std::vector<std::string> names;
  names.reserve(count);
  for (int i = 0; i < count; ++i) names.push_back(stem + std::to_string(i) + ".jpg");
  return names;
}

void RenameAll(int folder, const std::vector<std::string>& from,
               const std::vector<std::string>& to) {
  for (std::size_t i = 0; i < from.size(); ++i)
    if (renameat2(folder, from[i].c_str(), folder, to[i].c_str(), RENAME_NOREPLACE) != 0)
      throw std::runtime_error("bare rename failed: " + from[i]);
}

double RunCli(const std::string& cli, const std::string& pathList) {
  const std::string command =
      "'" + cli + "' --stdin -0 --replace photo- trip- --apply < '" + pathList + "' > /dev/null";
  sync();
  const Clock::time_point start = Clock::now();
  const int status = std::system(command.c_str());
  const double seconds = Since(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("varnel-cli failed: " + command);
  return seconds;
}

void Measure(const std::string& cli, int count, int repeats) {
  std::string pattern = "/tmp/varnel-bench-cli-apply-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  const std::string folderPath = pattern + "/files/";
  std::filesystem::create_directory(folderPath);
  setenv("XDG_STATE_HOME", (pattern + "/state").c_str(), 1);
  const int folder = open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  const std::vector<std::string> names = Names("photo-", count), newNames = Names("trip-", count);
  {
    std::ofstream list(pattern + "/paths");
    for (const std::string& name : names) {
      close(openat(folder, name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
      list << folderPath << name << '\0';
    }
  }

  // Alternate the two so that both meet the folder in the same state; on a machine shared with
  // others each run's ratio says more than either time, so the median ratio is the figure.
  std::vector<double> cliTimes, bareTimes, ratios;
  for (int repeat = 0; repeat < repeats; ++repeat) {
    cliTimes.push_back(RunCli(cli, pattern + "/paths"));
    RenameAll(folder, newNames, names);
    sync();
    const Clock::time_point start = Clock::now();
    RenameAll(folder, names, newNames);
    bareTimes.push_back(Since(start));
    RenameAll(folder, newNames, names);
    ratios.push_back(cliTimes.back() / bareTimes.back());
    std::printf(
        "%9d files, run %d: varnel-cli --apply %.3f s, bare renameat2 loop %.3f s, "
        "ratio %.3f\n",
        count, repeat + 1, cliTimes.back(), bareTimes.back(), ratios.back());
    std::fflush(stdout);
  }
  close(folder);
  std::filesystem::remove_all(pattern);
  std::printf("%9d files, median of %d: varnel-cli --apply %.3f s, bare loop %.3f s, ratio %.3f\n",
              count, repeats, Median(cliTimes), Median(bareTimes), Median(ratios));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_cli_apply VARNEL_CLI\n");
    return 2;
  }
  Measure(argv[1], 100000, 3);
  Measure(argv[1], 1000000, 3);
  return 0;
}
