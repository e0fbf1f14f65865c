// SPDX-License-Identifier: GPL-3.0-or-later
// The drop intake's reading of a text/uri-list: every path it returns is absolute, there are
// never more paths than file URLs, and any path written as a percent-escaped file URL, in a list
// of its own, comes back byte for byte. Input: the URI list.

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <string>

#include "app/DropIntake.h"
#include "FuzzInput.h"

using namespace varnel;
using varnel::fuzz::Require;

namespace {

const QByteArray kThisHost = "fuzzhost";

// Escapes every byte but the slashes, as a careful file manager would.
QByteArray FileUrlOf(const std::string& path) {
  QByteArray url = "file://";
  for (const char c : path) url += c == '/' ? QByteArray("/") : "%" + QByteArray(1, c).toHex();
  return url;
}

int FileUrlLines(const QByteArray& list) {
  int count = 0;
  for (const QByteArray& line : list.split('\n'))
    count += line.trimmed().toLower().startsWith("file:") ? 1 : 0;
  return count;
}

void CheckRoundTrip(const std::string& path) {
  const std::vector<std::string> back = LocalPathsFromUriList(FileUrlOf(path) + "\r\n", kThisHost);
  Require(back.size() == 1 && back[0] == path, "an escaped file URL gives its path back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  const QByteArray list(text.data(), static_cast<qsizetype>(text.size()));
  const std::vector<std::string> paths = LocalPathsFromUriList(list, kThisHost);
  Require(static_cast<int>(paths.size()) <= FileUrlLines(list), "at most one path per file URL");
  for (const std::string& path : paths) {
    Require(!path.empty() && path.front() == '/', "every path is absolute");
    CheckRoundTrip(path);
  }
  CheckRoundTrip("/" + std::string(text));
  return 0;
}
