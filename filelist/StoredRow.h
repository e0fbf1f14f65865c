#pragma once
// One row as the file list stores it, in 80 bytes beside the bytes of its names.
//
// The three names of a row (new, disk, intake) are alike most of the time: all three at
// intake, the new and the disk name after an apply, the new and the intake name after a revert.
// A name equal to another of the row's names shares that name's string instead of holding a
// copy, so a dropped file costs one string. Two strings sit in the row; a row whose three names
// all differ gets a third one on the heap, and keeps it. The folder and the status are numbers
// into pools of texts that the list keeps (TextPool).
//
// A reference to a name stays good while the row's other fields are written; once its own
// name is written it is no longer that name's (it may show the old text, or an empty one).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace varnel {

class StoredRow {
 public:
  enum Name : int { New = 0, Disk = 1, Intake = 2 };

  StoredRow() = default;
  StoredRow(const StoredRow& other);
  StoredRow& operator=(const StoredRow& other);
  StoredRow(StoredRow&&) noexcept = default;
  StoredRow& operator=(StoredRow&&) noexcept = default;

  // A name's text.
  const std::string& NameText(Name name) const { return Slot(SlotOf(name)); }
  // Replaces a name's text.
  void SetName(Name name, std::string text);
  // One name takes another's text (shared, not copied).
  void CopyName(Name to, Name from);
  // All three names become name, as when a file is added.
  void SetAllNames(std::string_view name);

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
  static constexpr int kSlots = 3;  // two in the row, the third behind extra_

  const std::string& Slot(int slot) const { return slot < 2 ? inRow_[slot] : *extra_; }
  std::string& Slot(int slot) { return slot < 2 ? inRow_[slot] : *extra_; }
  int SlotOf(int name) const { return (slotOf_ >> (2 * name)) & 3; }
  void SetSlotOf(int name, int slot);
  bool SlotUsedByOther(int slot, int name) const;
  // A slot that no name uses, the third one made if need be.
  int UnusedSlot();
  // Empties, and gives back the memory of, each slot that no name uses any more.
  void ReleaseUnusedSlots();

  std::array<std::string, 2> inRow_;
  std::unique_ptr<std::string> extra_;
  std::uint32_t folder_ = 0;
  std::uint32_t status_ : 26 = 0;
  std::uint32_t slotOf_ : 6 = 0;  // two bits a name: the slot that holds it
};

}  // namespace varnel
