#include "StoredRow.h"

#include <stdexcept>
#include <utility>

namespace varnel {

static_assert(sizeof(std::string) != 32 || sizeof(StoredRow) <= 80,
              "a row is to cost at most 80 bytes beside its names");

StoredRow::StoredRow(const StoredRow& other)
    : inRow_(other.inRow_),
      extra_(other.extra_ ? std::make_unique<std::string>(*other.extra_) : nullptr),
      folder_(other.folder_),
      status_(other.status_),
      slotOf_(other.slotOf_) {}

StoredRow& StoredRow::operator=(const StoredRow& other) {
  if (this != &other) *this = StoredRow(other);
  return *this;
}

void StoredRow::SetName(Name name, std::string text) {
  for (int other = 0; other < kNames; ++other) {
    if (other != name && Slot(SlotOf(other)) == text) {
      SetSlotOf(name, SlotOf(other));
      ReleaseUnusedSlots();
      return;
    }
  }
  if (SlotUsedByOther(SlotOf(name), name)) SetSlotOf(name, UnusedSlot());
  Slot(SlotOf(name)) = std::move(text);
  ReleaseUnusedSlots();
}

void StoredRow::CopyName(Name to, Name from) {
  SetSlotOf(to, SlotOf(from));
  ReleaseUnusedSlots();
}

void StoredRow::SetAllNames(std::string_view name) {
  inRow_[0].assign(name);
  slotOf_ = 0;
  ReleaseUnusedSlots();
}

void StoredRow::SetStatus(std::uint32_t status) {
  if (status >= kStatusLimit) throw std::length_error("too many different status texts");
  status_ = status;
}

void StoredRow::SwapTextsWith(StoredRow& other) {
  inRow_.swap(other.inRow_);
  extra_.swap(other.extra_);
  std::swap(folder_, other.folder_);
  const std::uint32_t slotOf = slotOf_;
  slotOf_ = other.slotOf_;
  other.slotOf_ = slotOf;
}

void StoredRow::SetSlotOf(int name, int slot) {
  slotOf_ = (slotOf_ & ~(3u << (2 * name))) | (static_cast<unsigned>(slot) << (2 * name));
}

bool StoredRow::SlotUsedByOther(int slot, int name) const {
  for (int other = 0; other < kNames; ++other)
    if (other != name && SlotOf(other) == slot) return true;
  return false;
}

int StoredRow::UnusedSlot() {
  // A name that shares its slot leaves at most two slots in use, so one is always free.
  int slot = 0;
  while (SlotUsedByOther(slot, -1)) ++slot;
  if (slot == 2 && !extra_) extra_ = std::make_unique<std::string>();
  return slot;
}

void StoredRow::ReleaseUnusedSlots() {
  // The third string stays once made: a reference to it may still be held.
  for (int slot = 0; slot < kSlots; ++slot)
    if (!SlotUsedByOther(slot, -1) && (slot < 2 || extra_)) std::string().swap(Slot(slot));
}

}  // namespace varnel
