#include "StoredRow.h"

#include <stdexcept>
#include <utility>

namespace varnel {

static_assert(sizeof(std::string) != 32 || sizeof(StoredRow) <= 104,
              "a row is to cost at most 104 bytes beside its names");

void StoredRow::SetName(Name name, std::string text) {
  for (int other = 0; other < kNames; ++other) {
    if (other != name && slots_[SlotOf(other)] == text) {
      SetSlotOf(name, SlotOf(other));
      ReleaseUnusedSlots();
      return;
    }
  }
  if (SlotUsedByOther(SlotOf(name), name)) {
    // Three names share at most two slots while one of them shares, so one slot is unused.
    int unused = 0;
    while (SlotUsedByOther(unused, -1)) ++unused;
    SetSlotOf(name, unused);
  }
  slots_[SlotOf(name)] = std::move(text);
  ReleaseUnusedSlots();
}

void StoredRow::CopyName(Name to, Name from) {
  SetSlotOf(to, SlotOf(from));
  ReleaseUnusedSlots();
}

void StoredRow::SetAllNames(std::string_view name) {
  slots_[0].assign(name);
  slotOf_ = 0;
  ReleaseUnusedSlots();
}

void StoredRow::SetStatus(std::uint32_t status) {
  if (status >= kStatusLimit) throw std::length_error("too many different status texts");
  status_ = status;
}

void StoredRow::SwapTextsWith(StoredRow& other) {
  slots_.swap(other.slots_);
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

void StoredRow::ReleaseUnusedSlots() {
  for (int slot = 0; slot < kNames; ++slot)
    if (!SlotUsedByOther(slot, -1)) std::string().swap(slots_[slot]);
}

}  // namespace varnel
