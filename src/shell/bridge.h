// Bridge: the one object each web view sees on its QWebChannel. Pages call commands and emit
// events through it; replies and broadcast events come back as its signals. A reply goes only to
// the page load that asked: one that arrives after the page has reloaded is dropped. UI thread only
// (replies from runtime threads are queued back to it).
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app_context/url_open_gate.h"
#include "commands/dispatcher.h"

namespace talmo::shell {

class EventHub;

class Bridge final : public QObject {
  Q_OBJECT

 public:
  Bridge(commands::Dispatcher& dispatcher, host::AppHandle& app, app_context::UrlOpenGate& url_gate,
         QObject* parent);

  Q_INVOKABLE void invoke(const QString& id, const QString& command, const QString& args_json);
  Q_INVOKABLE void emitEvent(const QString& event, const QString& payload_json);
  // Hands `url` to the system browser when the URL-open gate lets this window open one now.
  Q_INVOKABLE void openUrl(const QString& url);
  // The page's channel client is connected: events held until now are delivered.
  Q_INVOKABLE void ready();

  // Sends `event` to the page, or holds it until the page is ready (a page that is loading
  // cannot hear signals yet). UI thread.
  void deliver(const QString& event, const QString& json);
  // The label of the window whose pages this bridge serves; calls carry it. UI thread.
  void set_window(std::string label) { window_ = std::move(label); }
  // A page load starts: replies still owed to the old page are dropped, and events are held
  // again until the new page is ready (events already held are for it too: the first load
  // starts after the window's start-up broadcasts).
  void reset();

 signals:
  void reply(const QString& id, bool ok, const QString& json);
  void event(const QString& event, const QString& json);

 private:
  void send_reply(const QString& id, const commands::Reply& reply);

  commands::Dispatcher& dispatcher_;
  host::AppHandle& app_;
  app_context::UrlOpenGate& url_gate_;
  std::string window_;
  bool ready_ = false;
  std::uint64_t page_load_ = 0;  // counts page loads; a reply carries the one it was asked in
  std::vector<std::pair<QString, QString>> held_;  // at most kMaxHeldEvents
};

}  // namespace talmo::shell
