// Bridge: the one object each web view sees on its QWebChannel. Pages call commands and emit
// events through it; replies and broadcast events come back as its signals. UI thread only
// (replies from runtime threads are queued back to it).
#pragma once

#include <QObject>
#include <QString>

#include "commands/dispatcher.h"

namespace talmo::shell {

class EventHub;

class Bridge final : public QObject {
  Q_OBJECT

 public:
  Bridge(commands::Dispatcher& dispatcher, host::AppHandle& app, QObject* parent);

  Q_INVOKABLE void invoke(const QString& id, const QString& command, const QString& args_json);
  Q_INVOKABLE void emitEvent(const QString& event, const QString& payload_json);
  Q_INVOKABLE void openUrl(const QString& url);

 signals:
  void reply(const QString& id, bool ok, const QString& json);
  void event(const QString& event, const QString& json);

 private:
  void send_reply(const QString& id, const commands::Reply& reply);

  commands::Dispatcher& dispatcher_;
  host::AppHandle& app_;
};

}  // namespace talmo::shell
