// The paths taken on file systems that refuse RENAME_NOREPLACE, called directly on a real folder.
#include "NoReplaceFallback.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "TempFolder.h"

namespace varnel {
namespace {

using Fallback = bool (*)(const std::string&, const std::string&);

struct FallbackCase {
  const char* title;
  Fallback fallback;
  Snapshot before;
  std::string from, to;
  bool renamed;
  Snapshot after;  // what the folder holds after a rename; a refusal must leave `before`
};

const FallbackCase kFallbackCases[] = {
    // Link, then unlink
    {"link: file to a free name", LinkThenUnlink, {{"a", "A"}}, "a", "b", true, {{"b", "A"}}},
    {"link: file onto a file", LinkThenUnlink, {{"a", "A"}, {"b", "B"}}, "a", "b", false, {}},
    {"link: nothing at the old path", LinkThenUnlink, {{"b", "B"}}, "a", "c", false, {}},
    // link() refuses folders with EPERM, as a file system without hard links refuses files.
    {"link refused: goes on by looking first", LinkThenUnlink, {{"d/", ""}}, "d", "e", true,
     {{"e/", ""}}},
    {"link refused: target exists", LinkThenUnlink, {{"d/", ""}, {"e/", ""}}, "d", "e", false,
     {}},

    // Look, then rename
    {"check: folder to a free name", CheckThenRename, {{"d/", ""}, {"d/x", "X"}}, "d", "e", true,
     {{"e/", ""}, {"e/x", "X"}}},
    {"check: folder onto an empty folder", CheckThenRename, {{"d/", ""}, {"e/", ""}}, "d", "e",
     false, {}},
    {"check: file onto a file", CheckThenRename, {{"a", "A"}, {"b", "B"}}, "a", "b", false, {}},
    {"check: nothing at the old path", CheckThenRename, {{"b", "B"}}, "a", "c", false, {}},

    // The choice between them
    {"choice: file to a free name", RenameNoReplaceFallback, {{"a", "A"}}, "a", "b", true,
     {{"b", "A"}}},
    {"choice: file onto a file", RenameNoReplaceFallback, {{"a", "A"}, {"b", "B"}}, "a", "b",
     false, {}},
    {"choice: folder to a free name", RenameNoReplaceFallback, {{"d/", ""}}, "d", "e", true,
     {{"e/", ""}}},
    {"choice: folder onto an empty folder", RenameNoReplaceFallback, {{"d/", ""}, {"e/", ""}},
     "d", "e", false, {}},
    {"choice: nothing at the old path", RenameNoReplaceFallback, {}, "a", "b", false, {}},
};

TEST(NoReplaceFallbackTest, Cases) {
  for (const FallbackCase& c : kFallbackCases) {
    SCOPED_TRACE(c.title);
    TempFolder folder;
    folder.Create(c.before);
    errno = 0;
    const bool renamed = c.fallback(folder.At(c.from), folder.At(c.to));
    const int err = errno;
    EXPECT_EQ(renamed, c.renamed);
    if (c.before.contains(c.to) || c.before.contains(c.to + "/")) {
      EXPECT_EQ(err, EEXIST);
    }
    EXPECT_EQ(folder.Read(), c.renamed ? c.after : c.before);
  }
}

}  // namespace
}  // namespace varnel
