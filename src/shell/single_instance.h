// SingleInstance: one running copy per user. The first process holds an exclusive lock on a file
// in the user's private runtime folder and listens on a user-only local socket beside it; a
// later one hands over to it and ends. UI thread only.
#pragma once

#include <filesystem>
#include <optional>

#include <QLocalServer>
#include <QObject>
#include <QString>

#include "app_context/instance_lock.h"
#include "error/result.h"

namespace talmo::shell {

class SingleInstance final : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(QString identifier, QObject* parent = nullptr);

  enum class Claim { kRunningCopy, kHandedOver };
  // kRunningCopy when this process is now the running copy; kHandedOver when another one runs
  // and has been told of this launch (this process should end). Io error when no private runtime
  // folder can be used, or when the copy holding the lock does not answer.
  Result<Claim> claim();

 signals:
  void secondLaunch();

 private:
  bool hand_over(const QString& socket_path) const;

  const QString identifier_;
  std::optional<app_context::InstanceLock> lock_;
  QLocalServer server_;
};

}  // namespace talmo::shell
