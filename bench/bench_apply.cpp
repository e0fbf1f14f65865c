// How much the apply costs over the renames themselves: 100,000 empty files in one folder,
// renamed once through ApplyNewNames and once by a bare loop of renameat2 calls over the same
// names. Prints both times and their ratio.
#include <fcntl.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Apply.h"
#include "FileList.h"

namespace {

constexpr int kFiles = 100000;
constexpr int kRepeats = 3;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Renames every from[i] to to[i], as an apply would without the list around it.
double BareLoop(const std::vector<std::string>& from, const std::vector<std::string>& to) {
  const auto start = Clock::now();
  for (std::size_t i = 0; i < from.size(); ++i)
    if (renameat2(AT_FDCWD, from[i].c_str(), AT_FDCWD, to[i].c_str(), RENAME_NOREPLACE) != 0)
      throw std::runtime_error("bare rename failed: " + from[i]);
  return SecondsSince(start);
}

double ThroughApply(const std::string& folder, const std::vector<std::string>& names,
                    const std::vector<std::string>& newNames) {
  varnel::FileList list;
  for (std::size_t i = 0; i < names.size(); ++i)
    list.SetCells(varnel::NewNameColumn, list.AddFile(folder + names[i]), newNames[i]);
  const auto start = Clock::now();
  if (varnel::ApplyNewNames(list) != 0) throw std::runtime_error("apply failed on some rows");
  return SecondsSince(start);
}

}  // namespace

int main() {
  std::string pattern = "/tmp/varnel-bench-apply-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  const std::string folder = pattern + "/";

  std::vector<std::string> names, newNames, paths, newPaths;
  for (int i = 0; i < kFiles; ++i) {
    names.push_back("photo-" + std::to_string(i) + ".jpg");
    newNames.push_back("trip-2024-" + std::to_string(i) + ".jpg");
    paths.push_back(folder + names.back());
    newPaths.push_back(folder + newNames.back());
    std::ofstream(paths.back());
  }

  // Alternate the two so that both meet the folder in the same state; keep the best of each.
  double bestApply = 1e9, bestBare = 1e9;
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    bestApply = std::min(bestApply, ThroughApply(folder, names, newNames));
    BareLoop(newPaths, paths);
    bestBare = std::min(bestBare, BareLoop(paths, newPaths));
    BareLoop(newPaths, paths);
  }
  std::filesystem::remove_all(folder);

  std::printf("files:        %d\n", kFiles);
  std::printf("apply:        %.3f s (%.2f us per file)\n", bestApply, bestApply / kFiles * 1e6);
  std::printf("bare renames: %.3f s (%.2f us per file)\n", bestBare, bestBare / kFiles * 1e6);
  std::printf("ratio:        %.3f\n", bestApply / bestBare);
  return 0;
}
