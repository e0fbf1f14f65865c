// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the paths of a drop of files. Names on disk are bytes, not text, so a path is taken
// from the URI list as the bytes its percent escapes stand for, whatever their encoding.

#include <QByteArray>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

// The MIME type in which file managers hand over dropped files.
inline constexpr char kUriListType[] = "text/uri-list";

// Hands take the local paths of a text/uri-list one by one, as raw bytes, in the order listed.
// Lines that are comments, not file URLs, or name another host than localhost or thisHost are
// left out.
void ForEachLocalPath(const QByteArray& uriList, const QByteArray& thisHost,
                      const std::function<void(std::string_view)>& take);

// The same for the machine we run on: on Windows the paths of ForEachWindowsPath.
void ForEachLocalPath(const QByteArray& uriList, const std::function<void(std::string_view)>& take);

// Hands take the Windows path of each file URL of a text/uri-list (WindowsPathFromFileUrl), in
// the order listed: drive paths and network shares alike, as Windows hands over both. The
// names are the UTF-8 of the URLs' escapes, as names are held inside on Windows too.
void ForEachWindowsPath(const QByteArray& uriList,
                        const std::function<void(std::string_view)>& take);

// The local paths of a text/uri-list, as raw bytes, in the order listed. Lines that are
// comments, not file URLs, or name another host than localhost or thisHost are left out.
std::vector<std::string> LocalPathsFromUriList(const QByteArray& uriList,
                                               const QByteArray& thisHost);

// The Windows path of one file URL: "file:///C:/x" gives "C:\x", and a URL with a host other
// than localhost gives a network path ("file://server/share/x" gives "\\server\share\x").
// Nothing for a line that is no file URL with a path.
std::optional<std::string> WindowsPathFromFileUrl(const QByteArray& url);

}  // namespace varnel
