/*
 * Builds the program's shared state and takes it down again. Members are made in the order the
 * header declares them, and later ones lean on earlier ones: the dispatcher is built on the
 * states, the app handle and both runtimes. The application object must already exist, since the
 * constructor dereferences it. Bridges and windows are added afterwards through the two
 * registering methods.
 */
#include "shell/shell_state.h"

#include <cstdlib>

#include <QCoreApplication>

#include "app_context/app_data.h"
#include "assets/embedded.h"
#include "autostart/autostart.h"
#include "shell/account_setup.h"
#include "shell/command_table.h"
#include "shell/qt_window.h"
#include "shell/update_setup.h"

namespace talmo::shell {
namespace {

std::filesystem::path resolve_app_data(const std::string& identifier) {
  return app_context::app_data_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), identifier)
      .value_or(std::filesystem::path());
}

constexpr std::size_t kRuntimeThreads = 4;
// Calls that wait on a web service queue here once these are all waiting.
constexpr std::size_t kNetworkThreads = 4;

// The entry starts this executable (the AppImage itself when running from one).
void register_autostart(commands::ManagedStates& states, const app_context::AppContext& context) {
  auto path = autostart::autostart_entry_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"),
                                              context.identifier);
  if (!path) return;  // the autostart commands then answer that the state is missing
  // Inside an AppImage the program's own path lies in a mount that is gone after exit, so the
  // entry has to name the image file.
  const char* appimage = std::getenv("APPIMAGE");
  const std::filesystem::path executable =
      appimage != nullptr && *appimage != '\0'
          ? std::filesystem::path(appimage)
          : std::filesystem::path(QCoreApplication::applicationFilePath().toStdString());
  states.manage(std::make_shared<autostart::AutostartEntry>(*std::move(path), context.product_name,
                                                            executable));
}

}  // namespace

// Without a data folder the cache path stays empty as well; appending the folder's name to an
// empty path would point into the working directory.
ShellState::ShellState(app_context::AppContext built_context)
    : context(std::move(built_context)),
      catalog(assets::embedded_assets()),
      app_data(resolve_app_data(context.identifier)),
      app(app_data),
      runtime(kRuntimeThreads),
      network_runtime(kNetworkThreads),
      dispatcher(command_table(clock), states, app, runtime, network_runtime,
                 commands::Admission::kHeld),
      profile(catalog, app_data,
              app_data.empty() ? app_data : app_data / app_context::kAudioCacheFolder) {
  register_autostart(states, context);
  user_actions = watch_user_actions(*QCoreApplication::instance(), url_gate);
}

// The body runs before any member is destroyed, so both runtimes stop while the states, dispatcher
// and windows their tasks refer to still exist.
ShellState::~ShellState() {
  cancel_account_waits(states);
  stop_update_downloads(states);
  network_runtime.shut_down();
  runtime.shut_down();
}

Bridge* ShellState::make_bridge() {
  auto* bridge = new Bridge(dispatcher, app, url_gate, nullptr);  // the page takes ownership
  app.add_bridge(bridge);
  return bridge;
}

void ShellState::register_window(const std::string& label, QWidget* window) {
  app.add_window(label, std::make_shared<QtWindow>(window));
}

}  // namespace talmo::shell
