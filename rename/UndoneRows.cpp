// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/UndoneRows.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

#include "filelist/PathSplit.h"
#include "rename/FolderSpelling.h"
#include "rename/PlatformRename.h"

namespace varnel {
namespace {

// Where each file that went back was, as folder + '\0' + name, and its name again.
class NamesBack {
 public:
  explicit NamesBack(const FileList& undone) {
    for (int row = 1; row < undone.RowCount(); ++row)
      if (undone.InUse(row) && undone.Cells(StatusColumn, row).empty())
        back_.emplace(Key(undone.Cells(FolderColumn, row), undone.Cells(IntakeNameColumn, row)),
                      undone.Cells(DiskNameColumn, row));
  }

  // The name that went back from folder + name, or nothing.
  const std::string* Find(std::string_view folder, std::string_view name) const {
    const auto found = back_.find(Key(folder, name));
    return found == back_.end() ? nullptr : &found->second;
  }

  // The folder as it is after the undo: each of its folders that went back by its name again,
  // the outer ones first, since the undo names an inner one by where its outer ones went back to.
  std::string FolderNow(std::string_view folder) const {
    std::string now;
    std::size_t start = 0;
    for (std::size_t end = 0; end < folder.size(); ++end) {
      if (!IsHostPathSeparator(folder[end])) continue;
      const std::string_view name = folder.substr(start, end - start);
      const std::string* back = name.empty() ? nullptr : Find(now, name);
      now.append(back ? std::string_view(*back) : name).push_back(folder[end]);
      start = end + 1;
    }
    return now.append(folder.substr(start));
  }

 private:
  static std::string Key(std::string_view folder, std::string_view name) {
    std::string key(folder);
#ifdef _WIN32
    // The journal spells a folder as Windows does, the list as it was given.
    std::replace(key.begin(), key.end(), '\\', '/');
#endif
    key.push_back('\0');
    return key.append(name);
  }

  std::unordered_map<std::string, std::string> back_;
};

}  // namespace

void ShowUndoneRows(FileList& list, const FileList& undone) {
  const NamesBack back(undone);
  // Rows of one folder share its text and mostly come in runs.
  std::string lastFolder, folderNow, shownFolder;
  for (int row = 1; row < list.RowCount(); ++row) {
    if (!list.InUse(row)) continue;
    const std::string_view folder = list.Cells(FolderColumn, row);
    if (folder != lastFolder) {
      lastFolder = folder;
      // The journal names folders as they resolve, the list as they were given, maybe through
      // a link; a row whose folder did not move keeps its spelling.
      const std::string resolved = ResolvedFolderPath(lastFolder).value_or(lastFolder);
      folderNow = back.FolderNow(resolved);
      shownFolder =
          folderNow == resolved ? lastFolder : InSeparatorsOf(folderNow, lastFolder, resolved);
    }
    if (shownFolder != folder) list.SetCells(FolderColumn, row, shownFolder);
    if (const std::string* name = back.Find(folderNow, list.Cells(DiskNameColumn, row))) {
      const std::string nameBack = *name;
      list.SetCells(DiskNameColumn, row, nameBack);
      list.SetCells(NewNameColumn, row, nameBack);
      list.SetCells(StatusColumn, row, "");
    }
  }
}

}  // namespace varnel
