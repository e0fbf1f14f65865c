// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the folders of a list's rows are after an apply that renamed folders holding them, so
// that each row reaches its file again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace varnel {

class FolderMoves {
 public:
  // The folder at oldPath (a path as a row gives it, without a final separator) went to name
  // in the same folder.
  void Add(std::string_view oldPath, std::string_view name);
  bool Empty() const { return names_.empty(); }

  // The path of folder (ending with its separator) now that every folder enclosing it has its
  // new name; nothing when none of them moved.
  std::optional<std::string> FolderNow(std::string_view folder) const;

 private:
  std::unordered_map<std::string, std::string> names_;  // the new name of each old path
};

// The folders that rows had before an apply moved them with a folder that held them.
class FormerFolders {
 public:
  // Rows come in ascending order.
  void Add(int row, std::string_view folder);
  // The folder row had, or now when the apply did not move it.
  std::string_view Of(int row, std::string_view now) const;

 private:
  std::vector<std::pair<int, std::uint32_t>> rows_;  // each row and its folder in folders_
  std::vector<std::string> folders_;                 // each once for the run of rows that had it
};

}  // namespace varnel
