#include "shell/setup.h"

#include <QCoreApplication>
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

void open_settings_from_tray(SettingsWindow& window) {
  const auto log = logging::logger("talmo_lib");
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
  if (!window.isVisible()) log->error("show settings: the window did not show");
}

std::unique_ptr<Tray> build_tray(ShellState& state) {
  auto tray = std::make_unique<Tray>(TrayActions{
      .open_settings = [&state] { open_settings_from_tray(*state.settings); },
      .toggle_pause = {},
      .quit = [] { QCoreApplication::exit(0); },
  });
  state.states.manage(tray->pause_item());
  return tray;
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
  state.tray = build_tray(state);
  return {};
}

}  // namespace talmo::shell
