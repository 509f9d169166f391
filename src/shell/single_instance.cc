/*
 * Decides by a lock file which copy of the program runs, and uses a local socket to tell that copy
 * of a later launch. The copy that gets the lock listens; one that does not connects to the socket
 * and reports the handover, or an error when nobody answers.
 */
#include "shell/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <QDir>
#include <QLocalSocket>
#include <QThread>

#include "logging/logging.h"

namespace talmo::shell {
namespace {

// lstat does not follow a link, so a link to another socket fails the test, as does a missing
// file.
bool owned_by_this_user(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
         info.st_uid == ::geteuid();
}

}  // namespace

SingleInstance::SingleInstance(QString identifier, QObject* parent)
    : QObject(parent), identifier_(std::move(identifier)) {
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      // The connection alone is the message: the bytes the other copy writes are not read here.
      emit secondLaunch();
    }
  });
}

Result<SingleInstance::Claim> SingleInstance::claim() {
  const auto folder = app_context::private_runtime_folder(
      std::getenv("XDG_RUNTIME_DIR"),
      app_context::runtime_folder_fallback(QDir::tempPath().toStdString()));
  if (!folder) return folder.error();
  const QString base = QString::fromStdString((*folder / identifier_.toStdString()).string());
  const QString socket_path = base + QStringLiteral(".socket");

  auto lock = app_context::InstanceLock::acquire((base + QStringLiteral(".lock")).toStdString());
  if (!lock) return lock.error();
  if (lock->has_value()) {
    lock_.emplace(std::move(**lock));
    // A socket file left by a crashed copy would make listen fail. It may be removed only with the
    // lock held, or the socket of a running copy could be taken away.
    QLocalServer::removeServer(socket_path);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(socket_path)) {
      logging::logger("talmo_lib")
          ->warn("single instance: cannot listen: {}", server_.errorString().toStdString());
    }
    return Claim::kRunningCopy;
  }
  if (!hand_over(socket_path)) {
    return AppError::io("another copy holds " + base.toStdString() +
                        ".lock but does not answer; end it and start again");
  }
  return Claim::kHandedOver;
}

bool SingleInstance::hand_over(const QString& socket_path) const {
  // The running copy may still be starting: give its socket a few seconds to appear.
  for (int attempt = 0; attempt < 30; ++attempt) {
    if (owned_by_this_user(socket_path)) {
      QLocalSocket socket;
      socket.connectToServer(socket_path);
      if (socket.waitForConnected(1000)) {
        socket.write("show\n");
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
        return true;
      }
    }
    // Thirty pauses of 100 ms make about 3 s when no socket appears; each failed connection can
    // add up to 1 s.
    QThread::msleep(100);
  }
  return false;
}

}  // namespace talmo::shell
