#include "shell/user_actions.h"

#include <QEvent>
#include <QWidget>

namespace talmo::shell {

bool UserActionWatcher::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
      if (const auto* widget = qobject_cast<QWidget*>(watched)) {
        const QString label = widget->window()->objectName();
        if (!label.isEmpty()) gate_.note_user_action(label.toStdString());
      }
      break;
    default:
      break;
  }
  return false;
}

std::unique_ptr<UserActionWatcher> watch_user_actions(QObject& app,
                                                      app_context::UrlOpenGate& gate) {
  auto watcher = std::make_unique<UserActionWatcher>(gate);
  app.installEventFilter(watcher.get());  // a deleted filter is taken off by Qt
  return watcher;
}

}  // namespace talmo::shell
