#include "shell/tray.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPointer>

#include "logging/logging.h"

namespace talmo::shell {
namespace {

class QtPauseMenuItem final : public host::PauseMenuItem {
 public:
  explicit QtPauseMenuItem(QAction* action) : action_(action) {}
  void set_text(const std::string& text) override {
    const QString label = QString::fromStdString(text);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [action = action_, label] {
          if (action) action->setText(label);
        },
        Qt::QueuedConnection);
  }

 private:
  QPointer<QAction> action_;
};

QIcon tray_image() {
  QIcon icon(QStringLiteral(":/talmo/icons/32x32.png"));
  if (icon.isNull()) {
    logging::logger("talmo_lib")->warn("no tray icon available; building tray without one");
  }
  return icon;
}

}  // namespace

Tray::Tray(TrayActions actions)
    : menu_(std::make_unique<QMenu>()), icon_(std::make_unique<QSystemTrayIcon>(tray_image())) {
  QAction* open = menu_->addAction(QStringLiteral("Open Settings"));
  open->setObjectName(QStringLiteral("open_settings"));
  QAction* pause = menu_->addAction(QStringLiteral("Tạm dừng pet"));
  pause->setObjectName(QStringLiteral("toggle_pause"));
  menu_->addSeparator();
  QAction* quit = menu_->addAction(QStringLiteral("Quit"));
  quit->setObjectName(QStringLiteral("quit"));
  pause_item_ = std::make_shared<QtPauseMenuItem>(pause);

  QObject::connect(open, &QAction::triggered, menu_.get(), actions.open_settings);
  if (actions.toggle_pause) {
    QObject::connect(pause, &QAction::triggered, menu_.get(), actions.toggle_pause);
  }
  QObject::connect(quit, &QAction::triggered, menu_.get(), actions.quit);

  icon_->setToolTip(QStringLiteral("Talmo"));
  icon_->setContextMenu(menu_.get());
  // The menu opens on a left click as on a right one.
  QObject::connect(icon_.get(), &QSystemTrayIcon::activated, menu_.get(),
                   [menu = menu_.get()](QSystemTrayIcon::ActivationReason reason) {
                     if (reason == QSystemTrayIcon::Trigger) menu->popup(QCursor::pos());
                   });
  icon_->show();
}

}  // namespace talmo::shell
