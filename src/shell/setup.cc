#include "shell/setup.h"

#include <cstring>
#include <system_error>

#include <QGuiApplication>
#include <QScreen>

#include "logging/logging.h"

namespace talmo::shell {
namespace {

AppError io_error(const std::error_code& error) {
  return AppError::io(error.message() + " (os error " + std::to_string(error.value()) + ")");
}

Status create_app_data_folder(const std::filesystem::path& folder) {
  if (folder.empty()) return AppError::io("no application-data folder: HOME is not set");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return io_error(error);
  return {};
}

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
  if (Status created = create_app_data_folder(state.app_data); !created) return created;
  // Database start-up, managed states and the background tasks plug in here, in that order.

  state.settings = create_settings_window(state);
  state.register_window(kSettingsLabel, state.settings.get());
  logging::logger("talmo_lib")
      ->info("[PROBE] settings window created: visible={} url={}", state.settings->isVisible(),
             state.settings->url().toString().toStdString());
  return {};
}

}  // namespace talmo::shell
