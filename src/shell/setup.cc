#include "shell/setup.h"

#include <QGuiApplication>
#include <QScreen>

#include "db/open.h"
#include "logging/logging.h"

namespace talmo::shell {
namespace {

std::unique_ptr<SettingsWindow> create_settings_window(ShellState& state) {
  auto window = std::make_unique<SettingsWindow>(state.profile.profile(), state.make_bridge());
  window->setWindowTitle(QStringLiteral("Talmo"));
  window->setWindowFlag(Qt::Tool);  // no task-bar button: the tray and a second launch bring it up
  window->resize(900, 620);
  window->setMaximumSize(1280, 900);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    window->move(screen->availableGeometry().center() - window->rect().center());
  }
  window->show();
  return window;
}

}  // namespace

Status setup_app(ShellState& state) {
  if (state.app_data.empty()) return AppError::io("no application-data folder: HOME is not set");
  auto pool = db::open_database(state.app_data);
  if (!pool) return std::move(pool).error();
  state.states.manage(*std::move(pool));
  // The other managed states and the background tasks of later subsystems start here, in order.

  state.settings = create_settings_window(state);
  state.register_window(kSettingsLabel, state.settings.get());
  logging::logger("talmo_lib")
      ->info("[PROBE] settings window created: visible={} url={}", state.settings->isVisible(),
             state.settings->url().toString().toStdString());
  return {};
}

}  // namespace talmo::shell
