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

// Whether the file at aside (named name) is entry's: by its identity where the journal knows it,
// else by the mark of its old name.
bool IsEntrysFile(const JournalEntry& entry, const std::string& aside, std::string_view name) {
  if (entry.identity.Known()) return IdentityAt(aside) == entry.identity;
  return name.ends_with(
      AsideMark(std::string_view(entry.oldPath).substr(FolderOf(entry.oldPath).size())));
}

// A second name of the file goes; a file found under its aside name alone goes back to its old
// name, where that is free. Whatever the kill left at the new name stays: without the file's
// identity nothing tells an empty file made there from another program's.
void PutRight(const std::string& aside, const JournalEntry& entry) {
  if (!RemoveSecondName(aside, entry.oldPath, entry.identity) &&
      !RemoveSecondName(aside, entry.newPath, entry.identity))
    MoveNoReplace(aside, entry.oldPath);
}

}  // namespace

void ClearLeftovers(const JournalContents& journal) {
  // Only a rename under way when the apply stopped leaves anything, and its entry is planned
  // still: a finished journal has none, and its folders are not listed.
  std::map<std::string, std::vector<const JournalEntry*>> planned;
  for (const JournalEntry& entry : journal.entries)
    if (entry.state == EntryState::Planned) planned[FolderOf(entry.oldPath)].push_back(&entry);
  for (const auto& [folder, entries] : planned) {
    for (const JournalEntry* entry : entries)
      RemoveSecondName(entry->newPath, entry->oldPath, entry->identity);
    std::vector<std::string> asides;
    ListFolder(folder, std::size_t(-1), [&](std::string_view name) {
      if (name.starts_with(kAsidePrefix)) asides.emplace_back(name);
      return true;
    });
    for (const std::string& name : asides) {
      const std::string aside = folder + name;
      for (const JournalEntry* entry : entries)
        if (IsEntrysFile(*entry, aside, name)) PutRight(aside, *entry);
    }
  }
}

}  // namespace varnel
