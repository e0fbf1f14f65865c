#include "Apply.h"

#include "RenameFile.h"

namespace varnel {

int ApplyNewNames(FileList& list, const CurrentRowCallback& onCurrentRow) {
  if (onCurrentRow) onCurrentRow(1);
  int failures = 0;
  list.Sweep([&](int row) {
    if (onCurrentRow) onCurrentRow(row);
    // Every field is read after the callback, which may repaint (and so run) the window.
    const std::string& folder = list.Cells(FolderColumn, row);
    const std::string oldPath = folder + list.Cells(DiskNameColumn, row);
    const std::string newPath = folder + list.Cells(NewNameColumn, row);
    if (RenameFile(oldPath, newPath)) {
      list.SetCells(StatusColumn, row, "");
      list.SetCells(DiskNameColumn, row, list.Cells(NewNameColumn, row));
    } else {
      list.SetCells(StatusColumn, row, "X");
      ++failures;
    }
  });
  return failures;
}

}  // namespace varnel
