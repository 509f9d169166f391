// ShellState: everything the running program keeps on the UI thread, from the ready event to the
// end of the event loop. The runtimes are shut down first on destruction, so no task outlives the
// states, dispatcher or windows it uses; windows go before the profile.
#pragma once

#include <filesystem>
#include <memory>

#include "app_context/context.h"
#include "app_context/url_open_gate.h"
#include "assets/catalog.h"
#include "commands/dispatcher.h"
#include "commands/managed_states.h"
#include "runtime/runtime.h"
#include "shell/compositor.h"
#include "shell/damaged_database_notice.h"
#include "shell/mouse_tracker.h"
#include "shell/qt_app_handle.h"
#include "shell/tray.h"
#include "shell/user_actions.h"
#include "shell/web_profile.h"
#include "shell/windows.h"
#include "time/clock.h"

namespace talmo::shell {

struct ShellState {
  explicit ShellState(app_context::AppContext built_context);
  ~ShellState();

  // A new bridge for one web view, registered to hear every event. UI thread.
  Bridge* make_bridge();
  // Makes `window` reachable by its label from the core. UI thread.
  void register_window(const std::string& label, QWidget* window);

  const app_context::AppContext context;
  const assets::AssetCatalog catalog;
  const std::filesystem::path app_data;  // empty when no folder can be named
  QtAppHandle app;
  const SystemClock clock;
  app_context::UrlOpenGate url_gate{clock};
  std::unique_ptr<UserActionWatcher> user_actions;  // feeds url_gate
  commands::ManagedStates states;
  runtime::Runtime runtime;          // local work: the database, files, windows
  runtime::Runtime network_runtime;  // work that waits on a web service
  commands::Dispatcher dispatcher;   // holds page calls until setup_app has the database up
  WebProfile profile;
  Compositor compositor;  // the overlay and the native pet follow it
  std::unique_ptr<OverlayWindow> overlay;
  std::unique_ptr<SettingsWindow> settings;
  std::unique_ptr<Tray> tray;
  std::unique_ptr<MouseTracker> mouse_tracker;
  std::unique_ptr<QMessageBox> damaged_database_notice;
  std::unique_ptr<QMessageBox> start_failure_notice;
  std::unique_ptr<QMessageBox> pause_refused_notice;  // the tray's pause, refused by a full disk
  bool start_failed = false;  // the program then ends with a failure status, whatever ends it
};

}  // namespace talmo::shell
