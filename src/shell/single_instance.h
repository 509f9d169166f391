// SingleInstance: one running copy per user. The first process holds a lock file and listens on
// a user-only local socket in the user's runtime folder; a later one hands over to it and ends.
// UI thread only.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace talmo::shell {

class SingleInstance final : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(const QString& identifier, QObject* parent = nullptr);

  // True when this process is the running instance. False when another one runs: it has been
  // told of this launch (when its socket belongs to this user) and this process should end.
  bool claim();

 signals:
  void secondLaunch();

 private:
  bool hand_over() const;

  const QString socket_path_;
  QLockFile lock_;
  QLocalServer server_;
};

}  // namespace talmo::shell
