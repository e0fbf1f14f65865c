// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowHandoff.h"

#include <QGuiApplication>

#include "app/MainWindow.h"

namespace varnel {

std::unique_ptr<HandoffServer> ServeHandedPaths(MainWindow& window, const QString& name) {
  auto server = std::make_unique<HandoffServer>([&window](const std::vector<std::string>& paths) {
    window.AddPaths(paths);
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
  });
  QObject::connect(&window, &MainWindow::listLocked, server.get(), &HandoffServer::Hold);
  QObject::connect(&window, &MainWindow::listFreed, server.get(), &HandoffServer::Release);
  // Closed, the window takes no more: what comes until the program ends waits, unanswered, and
  // its senders open windows of their own.
  QObject::connect(qApp, &QGuiApplication::lastWindowClosed, server.get(), &HandoffServer::Hold);
  QObject::connect(server.get(), &HandoffServer::waitingChanged, &window,
                   &MainWindow::ShowWaitingPaths);
  server->Listen(name);
  return server;
}

}  // namespace varnel
