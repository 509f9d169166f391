// FakeAppHandle: records emitted events and runs UI-thread work at once, or holds it until
// run_held_ui_work() when told to (a busy UI thread). Save dialogs answer at once. Thread-safe.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "host/app_handle.h"

namespace talmo::testing {

class FakeAppHandle final : public host::AppHandle {
 public:
  explicit FakeAppHandle(std::filesystem::path data = {}) : data_(std::move(data)) {}

  void emit_event(std::string_view event, const Json& payload) override {
    std::lock_guard lock(mu_);
    events_.emplace_back(std::string(event), payload);
  }
  void run_on_ui_thread(std::function<void()> work) override {
    {
      std::lock_guard lock(mu_);
      if (hold_ui_work_) {
        held_ui_work_.push_back(std::move(work));
        return;
      }
    }
    work();
  }
  // From now on UI-thread work waits until run_held_ui_work().
  void hold_ui_work() {
    std::lock_guard lock(mu_);
    hold_ui_work_ = true;
  }
  std::size_t held_ui_work_count() const {
    std::lock_guard lock(mu_);
    return held_ui_work_.size();
  }
  // Runs the held work (on the calling thread) and stops holding.
  void run_held_ui_work() {
    std::vector<std::function<void()>> held;
    {
      std::lock_guard lock(mu_);
      hold_ui_work_ = false;
      held.swap(held_ui_work_);
    }
    for (auto& work : held) work();
  }
  std::optional<std::filesystem::path> app_data_dir() const override {
    if (data_.empty()) return std::nullopt;
    return data_;
  }

  bool pick_save_location(std::string_view, const std::string& suggested_name,
                          const std::string& filter_name, const std::string& filter_extension,
                          SaveLocationChosen chosen) override {
    std::optional<std::filesystem::path> location;
    {
      std::lock_guard lock(mu_);
      if (refuse_save_dialogs_) return false;
      dialogs_.push_back(suggested_name + "|" + filter_name + "|" + filter_extension);
      location = save_location_;
    }
    run_on_ui_thread([chosen = std::move(chosen), location] { chosen(location); });
    return true;
  }
  // Later save dialogs are refused, as while one is open.
  void refuse_save_dialogs() {
    std::lock_guard lock(mu_);
    refuse_save_dialogs_ = true;
  }
  // What the next save dialogs answer (nothing: cancelled).
  void answer_save_dialog(std::optional<std::filesystem::path> location) {
    std::lock_guard lock(mu_);
    save_location_ = std::move(location);
  }
  std::vector<std::string> dialogs() const {
    std::lock_guard lock(mu_);
    return dialogs_;
  }

  std::shared_ptr<host::Window> window(std::string_view label) override {
    std::lock_guard lock(mu_);
    const auto found = windows_.find(std::string(label));
    return found == windows_.end() ? nullptr : found->second;
  }
  void add_window(const std::string& label, std::shared_ptr<host::Window> window) {
    std::lock_guard lock(mu_);
    windows_[label] = std::move(window);
  }

  std::vector<std::pair<std::string, Json>> events() const {
    std::lock_guard lock(mu_);
    return events_;
  }

 private:
  const std::filesystem::path data_;
  mutable std::mutex mu_;
  std::vector<std::pair<std::string, Json>> events_;              // guarded by mu_
  std::map<std::string, std::shared_ptr<host::Window>> windows_;  // guarded by mu_
  std::optional<std::filesystem::path> save_location_;            // guarded by mu_
  bool refuse_save_dialogs_ = false;                              // guarded by mu_
  std::vector<std::string> dialogs_;                              // guarded by mu_
  bool hold_ui_work_ = false;                                     // guarded by mu_
  std::vector<std::function<void()>> held_ui_work_;               // guarded by mu_
};

}  // namespace talmo::testing
