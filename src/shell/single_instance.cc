#include "shell/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include "logging/logging.h"

namespace talmo::shell {
namespace {

QString runtime_path(const QString& identifier, const QString& suffix) {
  // Qt creates the runtime folder owned by this user with mode 0700, or refuses a foreign one.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return QDir(folder).filePath(identifier + suffix);
}

bool owned_by_this_user(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
         info.st_uid == ::geteuid();
}

}  // namespace

SingleInstance::SingleInstance(const QString& identifier, QObject* parent)
    : QObject(parent),
      socket_path_(runtime_path(identifier, QStringLiteral(".socket"))),
      lock_(runtime_path(identifier, QStringLiteral(".lock"))) {
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      emit secondLaunch();
    }
  });
}

bool SingleInstance::claim() {
  lock_.setStaleLockTime(0);  // a lock left by a dead process is taken over at once
  if (lock_.tryLock(0)) {
    QLocalServer::removeServer(socket_path_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(socket_path_)) {
      logging::logger("talmo_lib")
          ->warn("single instance: cannot listen: {}", server_.errorString().toStdString());
    }
    return true;
  }
  if (!hand_over()) {
    logging::logger("talmo_lib")->warn("single instance: the running copy did not answer");
  }
  return false;
}

bool SingleInstance::hand_over() const {
  // The running copy may still be starting: give its socket a few seconds to appear.
  for (int attempt = 0; attempt < 30; ++attempt) {
    if (owned_by_this_user(socket_path_)) {
      QLocalSocket socket;
      socket.connectToServer(socket_path_);
      if (socket.waitForConnected(1000)) {
        socket.write("show\n");
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
        return true;
      }
    }
    QThread::msleep(100);
  }
  return false;
}

}  // namespace talmo::shell
