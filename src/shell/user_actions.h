// UserActionWatcher: tells the URL-open gate each time the user presses a mouse button or a key
// in one of the program's windows (named by their labels). Only real input events count: a page
// script cannot make one. UI thread.
#pragma once

#include <QObject>

#include <memory>

#include "app_context/url_open_gate.h"

namespace talmo::shell {

class UserActionWatcher final : public QObject {
 public:
  explicit UserActionWatcher(app_context::UrlOpenGate& gate) : gate_(gate) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  app_context::UrlOpenGate& gate_;
};

// Watches every window of `app` until the returned watcher is dropped.
std::unique_ptr<UserActionWatcher> watch_user_actions(QObject& app, app_context::UrlOpenGate& gate);

}  // namespace talmo::shell
