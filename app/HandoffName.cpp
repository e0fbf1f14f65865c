// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HandoffName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace varnel {

namespace {

// Who and which login: the user and the desktop session the program was started in.
QByteArray UserAndLogin() {
#ifdef _WIN32
  wchar_t user[256 + 1];
  DWORD length = sizeof user / sizeof *user;
  if (!GetUserNameW(user, &length)) length = 1;
  DWORD session = 0;
  ProcessIdToSessionId(GetCurrentProcessId(), &session);
  return QString::fromWCharArray(user, static_cast<int>(length) - 1).toUtf8() + '\n' +
         QByteArray::number(static_cast<qulonglong>(session));
#else
  QByteArray login = qgetenv("XDG_SESSION_ID");
  if (login.isEmpty()) login = qgetenv("DISPLAY");
  if (login.isEmpty()) login = qgetenv("WAYLAND_DISPLAY");
  return QByteArray::number(static_cast<qulonglong>(getuid())) + '\n' + login;
#endif
}

}  // namespace

QString HandoffName() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  // Hashed: a display ":0" or a user name may hold what a socket or pipe name may not.
  const QString name = QStringLiteral("varnel-") +
                       QString::fromLatin1(QCryptographicHash::hash(UserAndLogin() + '\n' + runtime,
                                                                    QCryptographicHash::Sha256)
                                               .toHex()
                                               .left(24));
#ifdef _WIN32
  return name;
#else
  if (runtime.isEmpty()) return name;
  return QDir(QFile::decodeName(runtime)).filePath(name);
#endif
}

}  // namespace varnel
