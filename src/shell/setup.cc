#include "shell/setup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "db/open.h"
#include "desktop/geometry_cache.h"
#include "desktop/overlay.h"
#include "desktop/startup_tasks.h"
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
  const std::shared_ptr<db::DbPool> db_pool = *std::move(pool);
  state.states.manage(db_pool);
  // The sync, HTTP, audio and update states and the sync and audio tasks start here.

  desktop::configure_overlay_window(state.app);
  desktop::spawn_window_probe(state.runtime, state.app);

  state.settings = create_settings_window(state);
  state.register_window(kSettingsLabel, state.settings.get());
  logging::logger("talmo_lib")
      ->info("[PROBE] settings window created: visible={} url={}", state.settings->isVisible(),
             state.settings->url().toString().toStdString());
  desktop::spawn_pet_position_restore(state.runtime, state.app, db_pool);
  state.tray = build_tray(state);
  // The pet workers start here.
  state.mouse_tracker = std::make_unique<MouseTracker>(state.app, desktop::read_desktop_geometry());
  return {};
}

}  // namespace talmo::shell
