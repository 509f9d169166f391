// QtAppHandle: the core's view of the running shell. Events go to every bridge (every window,
// the sender included); windows are looked up by label. Work for the UI thread is queued there,
// never waited for; once the program is closing, queued work, events and dialog answers are
// dropped. Thread-safe unless marked.
#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QFileDialog>
#include <QObject>
#include <QPointer>

#include "host/app_handle.h"
#include "shell/bridge.h"

namespace talmo::shell {

class QtAppHandle final : public host::AppHandle {
 public:
  // Constructed on the UI thread.
  explicit QtAppHandle(std::filesystem::path app_data) : app_data_(std::move(app_data)) {}
  ~QtAppHandle() override;

  void emit_event(std::string_view event, const Json& payload) override;
  void run_on_ui_thread(std::function<void()> work) override;
  std::optional<std::filesystem::path> app_data_dir() const override;
  std::shared_ptr<host::Window> window(std::string_view label) override;
  bool pick_save_location(std::string_view window, const std::string& suggested_name,
                          const std::string& filter_name, const std::string& filter_extension,
                          SaveLocationChosen chosen) override;

  // UI thread: a bridge that hears every event from now on.
  void add_bridge(Bridge* bridge);
  void add_window(const std::string& label, std::shared_ptr<host::Window> window);
  // UI thread: the program is ending. Open dialogs close unanswered; later work is dropped.
  void close();

 private:
  void open_save_dialog(std::string window, const QString& suggested_name, const QString& filter,
                        SaveLocationChosen chosen);

  const std::filesystem::path app_data_;
  std::atomic<bool> closing_{false};
  QObject ui_context_;  // queued work is bound to it, so none runs after the handle is gone
  std::mutex mu_;
  std::map<std::string, std::shared_ptr<host::Window>, std::less<>> windows_;  // guarded by mu_
  std::set<std::string, std::less<>> windows_with_save_dialog_;                // guarded by mu_
  std::vector<QPointer<Bridge>> bridges_;                                      // UI thread only
  std::vector<QPointer<QFileDialog>> dialogs_;                                 // UI thread only
};

}  // namespace talmo::shell
