// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/Leftovers.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rename/NoReplaceFallback.h"
#include "rename/PlatformRename.h"

namespace varnel {
namespace {

std::string FolderOf(const std::string& path) {
  return path.substr(0, path.find_last_of("/\\") + 1);
}

// An aside name is the only trace of its file when neither of the entry's names holds it.
void PutRight(const std::string& aside, const JournalEntry& entry) {
  if (RemoveSecondName(aside, entry.oldPath, entry.identity) ||
      RemoveSecondName(aside, entry.newPath, entry.identity))
    return;
  if (!PathExists(entry.oldPath) && !PathExists(entry.newPath)) MoveNoReplace(aside, entry.oldPath);
}

}  // namespace

void ClearLeftovers(const JournalContents& journal) {
  // Only a rename under way when the apply stopped leaves anything, and its entry is planned
  // still: a finished journal has none, and its folders are not listed.
  std::map<std::string, std::vector<const JournalEntry*>> planned;
  for (const JournalEntry& entry : journal.entries)
    if (entry.state == EntryState::Planned && entry.identity.Known())
      planned[FolderOf(entry.oldPath)].push_back(&entry);
  for (const auto& [folder, entries] : planned) {
    for (const JournalEntry* entry : entries)
      RemoveSecondName(entry->newPath, entry->oldPath, entry->identity);
    std::vector<std::string> asides;
    ListFolder(folder, std::size_t(-1), [&](std::string_view name) {
      if (name.starts_with(kAsidePrefix)) asides.emplace_back(folder + std::string(name));
      return true;
    });
    for (const std::string& aside : asides) {
      const FileIdentity identity = IdentityAt(aside);
      for (const JournalEntry* entry : entries)
        if (entry->identity == identity) PutRight(aside, *entry);
    }
  }
}

}  // namespace varnel
