// SPDX-License-Identifier: GPL-3.0-or-later
// Time to sort rows by new name (100,000 unless given: bench_sort [rows]), with file names,
// numbers and dates mixed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "filelist/FileList.h"

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Seed 42 makes every run sort the same rows; i % 4 makes half the names IMG_ files, a quarter
// bare numbers and a quarter dates.
void FillRows(varnel::FileList& list, int rows) {
  std::mt19937 random(42);
  std::uniform_int_distribution<int> number(0, 999999);
  char name[64];
  for (int i = 0; i < rows; ++i) {
    const int n = number(random);
    switch (i % 4) {
      case 0:
      case 1:
        std::snprintf(name, sizeof name, "IMG_%06d.jpg", n);
        break;
      case 2:
        // Subtracting 500000 spreads the numbers over -500000 to 499999, so negative numbers are
        // among them.
        std::snprintf(name, sizeof name, "%d", n - 500000);
        break;
      default:
        // Months stay in 1–12 and days in 1–28; n = 123457 gives "2057-02-06".
        std::snprintf(name, sizeof name, "20%02d-%02d-%02d", n % 100, n % 12 + 1, n % 28 + 1);
        break;
    }
    list.AddFile(std::string("/home/u/photos/") + name);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  varnel::FileList list(varnel::PathRules{"/", varnel::CodePage::Utf8});
  FillRows(list, rows);
  // The first ascending sort starts from random order, the descending one from sorted rows, and
  // the last ascending one from reversed rows.
  for (const bool ascending : {true, false, true}) {
    const auto start = std::chrono::steady_clock::now();
    list.SortRows(ascending);
    std::printf("SortRows(%s) of %d rows: %.1f ms\n", ascending ? "ascending" : "descending", rows,
                MillisecondsSince(start));
  }
  return 0;
}
