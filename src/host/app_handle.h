// AppHandle: what the core asks of the desktop shell. The shell implements it on Qt; tests use
// fakes. Methods marked thread-safe may be called from any thread; the rest on the UI thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <memory>

#include "host/json.h"
#include "host/window.h"

namespace talmo::host {

class AppHandle {
 public:
  virtual ~AppHandle() = default;

  // Broadcasts `event` with `payload` to every window, the sender included. Thread-safe.
  virtual void emit_event(std::string_view event, const Json& payload) = 0;

  // Queues `work` to run on the UI thread; dropped when the program is ending. Thread-safe.
  virtual void run_on_ui_thread(std::function<void()> work) = 0;

  // The application-data folder, or nothing when it cannot be named. Thread-safe.
  virtual std::optional<std::filesystem::path> app_data_dir() const = 0;

  // Asks the user where to save a file through the system's save dialog for `window`, proposing
  // `suggested_name` and, when `filter_extension` is not empty, one file-type filter. Returns at
  // once; `chosen` runs once on the UI thread when the dialog closes, with nothing when the user
  // cancelled, and never when the program ends first. A window has one save dialog at a time:
  // while it has one, this returns false and `chosen` never runs. Thread-safe.
  using SaveLocationChosen = std::function<void(std::optional<std::filesystem::path>)>;
  virtual bool pick_save_location(std::string_view window, const std::string& suggested_name,
                                  const std::string& filter_name,
                                  const std::string& filter_extension,
                                  SaveLocationChosen chosen) = 0;

  // The window with `label` ("overlay", "settings"), or null when it does not exist. Thread-safe.
  virtual std::shared_ptr<Window> window(std::string_view label) = 0;
};

}  // namespace talmo::host
