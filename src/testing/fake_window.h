// FakeWindow: records the operations asked of it; can be told to refuse them.
#pragma once

#include <string>
#include <vector>

#include "host/window.h"

namespace talmo::testing {

class FakeWindow final : public host::Window {
 public:
  std::vector<std::string> calls;
  bool refuse = false;
  bool visible = false;
  // Whether set_shape shapes (no compositor), and the shapes asked for.
  bool shapeable = true;
  std::vector<std::vector<host::ContentRect>> shapes;
  std::vector<host::Monitor> monitors = {{0, 0, 1920, 1080, 1.0}};

  Status show() override {
    return record("show", [this] { visible = true; });
  }
  Status hide() override {
    return record("hide", [this] { visible = false; });
  }
  Status set_focus() override { return record("set_focus"); }
  Status unminimize() override { return record("unminimize"); }
  Result<bool> is_visible() override { return visible; }
  Status set_ignore_cursor_events(bool ignore) override {
    return record(ignore ? "ignore_cursor:on" : "ignore_cursor:off");
  }
  Status set_size(double width, double height) override {
    return record("size:" + std::to_string(static_cast<int>(width)) + "x" +
                  std::to_string(static_cast<int>(height)));
  }
  Status set_position(double x, double y) override {
    return record("position:" + std::to_string(static_cast<int>(x)) + "," +
                  std::to_string(static_cast<int>(y)));
  }
  Status set_content_rect(const host::ContentRect& rect) override {
    return record("content:" + std::to_string(rect.x) + "," + std::to_string(rect.y) + "," +
                  std::to_string(rect.width) + "x" + std::to_string(rect.height));
  }
  Result<bool> set_shape(const std::vector<host::ContentRect>& rects) override {
    if (Status done = record("shape:" + std::to_string(rects.size())); !done) return done.error();
    shapes.push_back(rects);
    return shapeable;
  }
  Result<std::vector<host::Monitor>> available_monitors() override { return monitors; }
  Result<std::optional<host::Monitor>> primary_monitor() override {
    if (monitors.empty()) return std::optional<host::Monitor>();
    return std::optional<host::Monitor>(monitors.front());
  }

 private:
  template <typename Effect = void (*)()>
  Status record(
      std::string call, Effect effect = [] {}) {
    if (refuse) return AppError::window("refused");
    calls.push_back(std::move(call));
    effect();
    return {};
  }
};

}  // namespace talmo::testing
