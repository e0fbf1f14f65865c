#pragma once
// Reading the paths of a drop of files. Names on disk are bytes, not text, so a path is taken
// from the URI list as the bytes its percent escapes stand for, whatever their encoding.

#include <QByteArray>
#include <string>
#include <vector>

namespace varnel {

// The MIME type in which file managers hand over dropped files.
inline constexpr char kUriListType[] = "text/uri-list";

// The local paths of a text/uri-list, as raw bytes, in the order listed. Lines that are
// comments, not file URLs, or name another host than localhost or thisHost are left out.
std::vector<std::string> LocalPathsFromUriList(const QByteArray& uriList,
                                               const QByteArray& thisHost);

// The same for the machine we run on.
std::vector<std::string> LocalPathsFromUriList(const QByteArray& uriList);

}  // namespace varnel
