#include "DropIntake.h"

#include <QList>
#include <QString>
#include <QSysInfo>

namespace varnel {

namespace {

bool IsLocalHost(const QByteArray& host, const QByteArray& thisHost) {
  return host.isEmpty() || host.compare("localhost", Qt::CaseInsensitive) == 0 ||
         host.compare(thisHost, Qt::CaseInsensitive) == 0;
}

// The still-escaped path of one file URL ("file:///p", "file://host/p" or "file:/p"), or an
// empty array when the line is no local file URL.
QByteArray EscapedLocalPath(const QByteArray& url, const QByteArray& thisHost) {
  static const QByteArray scheme = "file:";
  if (url.size() <= scheme.size() || url.first(scheme.size()).toLower() != scheme) return {};
  QByteArray rest = url.sliced(scheme.size());
  if (rest.startsWith("//")) {
    const qsizetype pathStart = rest.indexOf('/', 2);
    if (pathStart < 0 || !IsLocalHost(rest.sliced(2, pathStart - 2), thisHost)) return {};
    rest = rest.sliced(pathStart);
  }
  return rest.startsWith('/') ? rest : QByteArray();
}

}  // namespace

void ForEachLocalPath(const QByteArray& uriList, const QByteArray& thisHost,
                      const std::function<void(std::string_view)>& take) {
  // Line by line, not split first: a million lines would be a million arrays at once.
  for (qsizetype start = 0; start < uriList.size();) {
    qsizetype end = uriList.indexOf('\n', start);
    if (end < 0) end = uriList.size();
    QByteArray line = uriList.sliced(start, end - start);
    start = end + 1;
    if (line.endsWith('\r')) line.chop(1);
    if (line.startsWith('#')) continue;
    const QByteArray escaped = EscapedLocalPath(line.trimmed(), thisHost);
    if (escaped.isEmpty()) continue;
    const QByteArray path = QByteArray::fromPercentEncoding(escaped);
    take(std::string_view(path.constData(), static_cast<std::size_t>(path.size())));
  }
}

void ForEachLocalPath(const QByteArray& uriList,
                      const std::function<void(std::string_view)>& take) {
  ForEachLocalPath(uriList, QSysInfo::machineHostName().toUtf8(), take);
}

std::vector<std::string> LocalPathsFromUriList(const QByteArray& uriList,
                                               const QByteArray& thisHost) {
  std::vector<std::string> paths;
  ForEachLocalPath(uriList, thisHost, [&](std::string_view path) { paths.emplace_back(path); });
  return paths;
}

}  // namespace varnel
