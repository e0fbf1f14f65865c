// SPDX-License-Identifier: GPL-3.0-or-later
// Time and memory to add dropped paths (100,000 unless given: bench_addfile [paths]), once into
// an empty list and once with freed rows between, and to give every row a new name of its own.
// Each path has a 30-byte name.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "filelist/FileList.h"

namespace {

std::vector<std::string> MakePaths(int count) {
  std::vector<std::string> paths;
  paths.reserve(count);
  char name[64];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "/home/u/photos/holiday-2024-photo-%07d.jpg", i);
    paths.emplace_back(name);
  }
  return paths;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The memory the process holds now, in MB.
double ResidentMb() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * 4096.0 / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  const std::vector<std::string> paths = MakePaths(count);
  const varnel::PathRules rules{"/", varnel::CodePage::Utf8};

  const double before = ResidentMb();
  varnel::FileList list(rules);
  auto start = std::chrono::steady_clock::now();
  for (const std::string& path : paths) list.AddFile(path);
  std::printf("AddFile x %d into an empty list: %.1f ms, %.0f bytes a row (30-byte names)\n", count,
              MillisecondsSince(start), (ResidentMb() - before) * 1e6 / count);

  // Every row gets a new name of its own, as after replacing "photo" with "pic": the row then
  // holds two names.
  std::string newName;
  start = std::chrono::steady_clock::now();
  for (int row = 1; row < list.RowCount(); ++row) {
    newName.assign(list.Cells(varnel::NewNameColumn, row));
    newName.replace(newName.find("photo"), 5, "pic");
    list.SetCells(varnel::NewNameColumn, row, newName);
  }
  std::printf("SetCells of a new name x %d: %.1f ms, %.0f bytes a row with its two names\n", count,
              MillisecondsSince(start), (ResidentMb() - before) * 1e6 / count);

  // Free every 1000th row, then add as many paths again: the freed rows are filled first.
  for (int row = 1; row < list.RowCount(); row += 1000)
    list.SetCells(varnel::NewNameColumn, row, "");
  start = std::chrono::steady_clock::now();
  for (const std::string& path : paths) list.AddFile(path);
  std::printf("AddFile x %d into %d rows with %d freed: %.1f ms (rows now %d)\n", count, count,
              (count + 999) / 1000, MillisecondsSince(start), list.RowCount() - 1);
  return 0;
}
