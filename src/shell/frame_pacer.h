// FramePacer: keeps a web view's frames from taking the whole main thread. Without a GPU the view
// draws through a software scene graph that gets each of the engine's frames as one whole picture,
// so every frame repaints, composes and flushes the whole view, however little changed: on a
// 3840x2160 screen that can be tens of milliseconds, and the engine, acknowledged during the
// render, has its next frame ready at once. Work is counted in periods, each begun by work that
// starts once the last period's rest is over; when a period's work outlasts a 60 Hz frame, the
// next frame may start only once the period has been rest for at least half its time, so input,
// commands and the engine's own tasks get at least half of the thread. Cheaper frames come at the
// engine's 60 Hz with the event loop's turns between them, and a frame that answers the user's
// input or a new size is never held. UI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>

namespace talmo::shell {

class FramePacer final : public QObject {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit FramePacer(Clock clock = [] { return std::chrono::steady_clock::now(); });

  // Paces `surface`, the view's scene-graph widget, which renders a frame from a timer of its own
  // that repeats every few milliseconds until served: a held frame is asked for again soon. Stops
  // pacing the surface paced before.
  void pace(QObject* surface);

  // Runs `work`, part of the current frame (the window's paint and flush), counting its time.
  template <typename Work>
  auto timed(Work work) {
    struct Count {
      FramePacer& pacer;
      std::chrono::steady_clock::time_point started;
      ~Count() { pacer.spent(started); }
    } count{*this, clock_()};
    return work();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Work that began at `started` has ended.
  void spent(std::chrono::steady_clock::time_point started);

  Clock clock_;
  QPointer<QObject> surface_;
  std::chrono::steady_clock::time_point period_start_{};
  std::chrono::steady_clock::duration period_busy_{};
  std::chrono::steady_clock::time_point rest_until_{};
  bool prompt_ = false;  // the next frame answers a resize or input and is not held
};

}  // namespace talmo::shell
