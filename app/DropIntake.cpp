// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DropIntake.h"

#include <QList>
#include <QString>
#include <QSysInfo>

namespace varnel {

namespace {

bool IsLocalHost(const QByteArray& host, const QByteArray& thisHost) {
  return host.isEmpty() || host.compare("localhost", Qt::CaseInsensitive) == 0 ||
         host.compare(thisHost, Qt::CaseInsensitive) == 0;
}

struct FileUrl {
  QByteArray host;  // empty for "file:///p" and "file:/p"
  QByteArray path;  // still escaped; begins with "/"
};

// The parts of a file URL ("file:///p", "file://host/p" or "file:/p"); nothing when the line is
// no file URL with a path.
std::optional<FileUrl> SplitFileUrl(const QByteArray& url) {
  static const QByteArray scheme = "file:";
  if (url.size() <= scheme.size() || url.first(scheme.size()).toLower() != scheme) return {};
  FileUrl parts{{}, url.sliced(scheme.size())};
  if (parts.path.startsWith("//")) {
    const qsizetype pathStart = parts.path.indexOf('/', 2);
    if (pathStart < 0) return {};
    parts.host = parts.path.sliced(2, pathStart - 2);
    parts.path = parts.path.sliced(pathStart);
  }
  if (!parts.path.startsWith('/')) return {};
  return parts;
}

// The still-escaped path of one file URL, or an empty array when the line is no local file URL.
QByteArray EscapedLocalPath(const QByteArray& url, const QByteArray& thisHost) {
  const std::optional<FileUrl> parts = SplitFileUrl(url);
  return parts && IsLocalHost(parts->host, thisHost) ? parts->path : QByteArray();
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Hands each line of a text/uri-list that is no comment to take, trimmed.
void ForEachUriLine(const QByteArray& uriList, const std::function<void(const QByteArray&)>& take) {
  // Line by line, not split first: a million lines would be a million arrays at once.
  for (qsizetype start = 0; start < uriList.size();) {
    qsizetype end = uriList.indexOf('\n', start);
    if (end < 0) end = uriList.size();
    QByteArray line = uriList.sliced(start, end - start);
    start = end + 1;
    if (line.endsWith('\r')) line.chop(1);
    if (!line.startsWith('#')) take(line.trimmed());
  }
}

std::string_view View(const QByteArray& bytes) {
  return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

void ForEachLocalPath(const QByteArray& uriList, const QByteArray& thisHost,
                      const std::function<void(std::string_view)>& take) {
  ForEachUriLine(uriList, [&](const QByteArray& line) {
    const QByteArray escaped = EscapedLocalPath(line, thisHost);
    if (!escaped.isEmpty()) take(View(QByteArray::fromPercentEncoding(escaped)));
  });
}

void ForEachWindowsPath(const QByteArray& uriList,
                        const std::function<void(std::string_view)>& take) {
  ForEachUriLine(uriList, [&](const QByteArray& line) {
    if (const std::optional<std::string> path = WindowsPathFromFileUrl(line)) take(*path);
  });
}

void ForEachLocalPath(const QByteArray& uriList,
                      const std::function<void(std::string_view)>& take) {
#ifdef _WIN32
  ForEachWindowsPath(uriList, take);
#else
  ForEachLocalPath(uriList, QSysInfo::machineHostName().toUtf8(), take);
#endif
}

std::vector<std::string> LocalPathsFromUriList(const QByteArray& uriList,
                                               const QByteArray& thisHost) {
  std::vector<std::string> paths;
  ForEachLocalPath(uriList, thisHost, [&](std::string_view path) { paths.emplace_back(path); });
  return paths;
}

std::optional<std::string> WindowsPathFromFileUrl(const QByteArray& line) {
  const std::optional<FileUrl> url = SplitFileUrl(line);
  if (!url) return {};
  // No Windows name holds a "/", so an escaped one is a separator as well.
  QByteArray path = QByteArray::fromPercentEncoding(url->path).replace('/', '\\');
  if (!IsLocalHost(url->host, {}))
    path = "\\\\" + QByteArray::fromPercentEncoding(url->host) + path;
  else if (path.size() >= 3 && IsDriveLetter(path[1]) && path[2] == ':')
    path.remove(0, 1);  // "\C:"
  return path.toStdString();
}

}  // namespace varnel
