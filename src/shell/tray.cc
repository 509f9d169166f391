#include "shell/tray.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPointer>

#include "logging/logging.h"
#include "tray/tray_menu.h"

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
  for (const tray::TrayMenuEntry& entry : tray::kTrayMenu) {
    if (entry.is_separator()) {
      menu_->addSeparator();
      continue;
    }
    QAction* action = menu_->addAction(QString::fromUtf8(entry.text.data(), entry.text.size()));
    switch (tray::tray_action(entry.id)) {
      case tray::TrayAction::kOpenSettings:
        QObject::connect(action, &QAction::triggered, menu_.get(), actions.open_settings);
        break;
      case tray::TrayAction::kTogglePause:
        pause_item_ = std::make_shared<QtPauseMenuItem>(action);
        if (actions.toggle_pause) {
          QObject::connect(action, &QAction::triggered, menu_.get(), actions.toggle_pause);
        }
        break;
      case tray::TrayAction::kQuit:
        QObject::connect(action, &QAction::triggered, menu_.get(), actions.quit);
        break;
      case tray::TrayAction::kNone:
        break;
    }
  }

  icon_->setToolTip(QString::fromUtf8(tray::kTooltip.data(), tray::kTooltip.size()));
  icon_->setContextMenu(menu_.get());
  // The menu opens on a left click as on a right one.
  QObject::connect(icon_.get(), &QSystemTrayIcon::activated, menu_.get(),
                   [menu = menu_.get()](QSystemTrayIcon::ActivationReason reason) {
                     if (reason == QSystemTrayIcon::Trigger) menu->popup(QCursor::pos());
                   });
  icon_->show();
}

}  // namespace talmo::shell
