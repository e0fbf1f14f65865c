// Time to add 100,000 dropped paths, once into an empty list and once with freed rows between.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "FileList.h"

namespace {

constexpr int kPaths = 100000;

std::vector<std::string> MakePaths() {
  std::vector<std::string> paths;
  paths.reserve(kPaths);
  char name[64];
  for (int i = 0; i < kPaths; ++i) {
    std::snprintf(name, sizeof name, "/home/u/photos/IMG_%06d.jpg", i);
    paths.emplace_back(name);
  }
  return paths;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  const std::vector<std::string> paths = MakePaths();
  const varnel::PathRules rules{"/", varnel::CodePage::Utf8};

  varnel::FileList list(rules);
  auto start = std::chrono::steady_clock::now();
  for (const std::string& path : paths) list.AddFile(path);
  std::printf("AddFile x %d into an empty list: %.1f ms\n", kPaths, MillisecondsSince(start));

  // Free every 1000th row, then add as many paths again: the freed rows are filled first.
  for (int row = 1; row < list.RowCount(); row += 1000) list.SetCells(varnel::NewNameColumn, row, "");
  start = std::chrono::steady_clock::now();
  for (const std::string& path : paths) list.AddFile(path);
  std::printf("AddFile x %d into %d rows with 100 freed: %.1f ms (rows now %d)\n", kPaths, kPaths,
              MillisecondsSince(start), list.RowCount() - 1);
  return 0;
}
