// QtAppHandle: the core's view of the running shell. Events go to every bridge (every window,
// the sender included); windows are looked up by label. Thread-safe.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>

#include "host/app_handle.h"
#include "shell/bridge.h"

namespace talmo::shell {

class QtAppHandle final : public host::AppHandle {
 public:
  explicit QtAppHandle(std::filesystem::path app_data) : app_data_(std::move(app_data)) {}

  void emit_event(std::string_view event, const Json& payload) override;
  void run_on_ui_thread(std::function<void()> work) override;
  std::optional<std::filesystem::path> app_data_dir() const override;
  std::shared_ptr<host::Window> window(std::string_view label) override;
  std::optional<std::filesystem::path> pick_save_location(
      const std::string& suggested_name, const std::string& filter_name,
      const std::string& filter_extension) override;

  // UI thread: a bridge that hears every event from now on.
  void add_bridge(Bridge* bridge);
  void add_window(const std::string& label, std::shared_ptr<host::Window> window);

 private:
  const std::filesystem::path app_data_;
  std::mutex mu_;
  std::map<std::string, std::shared_ptr<host::Window>, std::less<>> windows_;  // guarded by mu_
  std::vector<QPointer<Bridge>> bridges_;                                      // UI thread only
};

}  // namespace talmo::shell
