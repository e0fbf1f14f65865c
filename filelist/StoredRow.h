// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One row as the file list stores it, in 48 bytes beside the bytes of its names.
//
// The three names of a row (new, disk, intake) are alike most of the time: all three at
// intake, the new and the disk name after an apply, the new and the intake name after a revert.
// A name equal to another of the row's names shares that name's bytes instead of holding a
// copy, so a dropped file costs one name's bytes. The bytes live in the list's NameStore; the
// row holds a pointer and a size for each name, and cannot give its bytes back by itself, so
// every write is handed the store. The folder and the status are numbers into pools of texts
// that the list keeps (TextPool).
//
// A view of a name stays good while the row's other fields are written; once its own name is
// written it is no longer that name's (it may show the old text, or another). A plain copy of
// a row shares its bytes with the original: the list copies rows so only to move them.

#include <array>
#include <cstdint>
#include <string_view>

#include "filelist/NameStore.h"

namespace varnel {

class StoredRow {
 public:
  enum Name : int { New = 0, Disk = 1, Intake = 2 };

  // A name's text.
  std::string_view NameText(Name name) const { return {bytes_[name], sizes_[name]}; }
  // Replaces a name's text; the text may be a view into this row's names.
  void SetName(Name name, std::string_view text, NameStore& store);
  // One name takes another's text (shared, not copied).
  void CopyName(Name to, Name from, NameStore& store);
  // All three names become name, as when a file is added.
  void SetAllNames(std::string_view name, NameStore& store);
  // Gives the names' bytes back to the store; the names are empty after.
  void ReleaseNames(NameStore& store);
  // This row with its names written into store, shared as they are here.
  StoredRow CopyInto(NameStore& store) const;

  // The folder's number in the list's folder pool.
  std::uint32_t Folder() const { return folder_; }
  void SetFolder(std::uint32_t folder) { folder_ = folder; }
  // The status's number in the list's status pool; below kStatusLimit.
  std::uint32_t Status() const { return status_; }
  void SetStatus(std::uint32_t status);
  static constexpr std::uint32_t kStatusLimit = 1u << 26;

  // Trades every field but the status with another row; a sort moves rows so.
  void SwapTextsWith(StoredRow& other);

 private:
  static constexpr int kNames = 3;

  // Whether another of the row's names uses the bytes of name.
  bool Shared(int name) const;
  // Gives the bytes of name back unless another name uses them; name is empty after.
  void Release(int name, NameStore& store);

  std::array<char*, kNames> bytes_{};
  std::array<std::uint32_t, kNames> sizes_{};
  std::uint32_t folder_ = 0;
  std::uint32_t status_ = 0;
};

}  // namespace varnel
