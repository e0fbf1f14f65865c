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

std::vector<std::string> LocalPathsFromUriList(const QByteArray& uriList,
                                               const QByteArray& thisHost) {
  std::vector<std::string> paths;
  for (QByteArray line : uriList.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (line.startsWith('#')) continue;
    const QByteArray escaped = EscapedLocalPath(line.trimmed(), thisHost);
    if (escaped.isEmpty()) continue;
    const QByteArray path = QByteArray::fromPercentEncoding(escaped);
    paths.emplace_back(path.constData(), static_cast<std::size_t>(path.size()));
  }
  return paths;
}

std::vector<std::string> LocalPathsFromUriList(const QByteArray& uriList) {
  return LocalPathsFromUriList(uriList, QSysInfo::machineHostName().toUtf8());
}

}  // namespace varnel
