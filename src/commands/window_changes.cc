/*
 * Gathers window changes and applies them in batches on the UI thread. submit() files a change and
 * starts a schedule if none is pending; schedule() leads, at once or by timer, to flush(), which
 * applies the batch and schedules again if more arrived.
 */
#include "commands/window_changes.h"

#include <algorithm>

namespace talmo::commands {

std::shared_ptr<WindowChanges> WindowChanges::create(host::AppHandle& app,
                                                     std::shared_ptr<pet::TaskTimer> timer) {
  return std::shared_ptr<WindowChanges>(new WindowChanges(app, std::move(timer)));
}

WindowChanges::WindowChanges(host::AppHandle& app, std::shared_ptr<pet::TaskTimer> timer)
    : app_(app), timer_(std::move(timer)) {}

void WindowChanges::submit(const std::string& window, const std::string& kind,
                           std::function<Reply()> apply, Responder respond) {
  {
    const std::lock_guard lock(mu_);
    // A repeated key finds its waiting entry: apply and order are overwritten, but responders pile
    // up so earlier callers are still answered.
    Pending& pending = pending_[{window, kind}];
    pending.order = calls_++;
    pending.apply = std::move(apply);
    pending.responders.push_back(std::move(respond));
    if (scheduled_) return;
    scheduled_ = true;
  }
  schedule();
}

void WindowChanges::schedule() {
  // Weak references keep a waiting timer or UI task from prolonging this object's life.
  const auto apply_on_ui_thread = [weak = weak_from_this()] {
    const auto self = weak.lock();
    if (!self) return;
    self->app_.run_on_ui_thread([weak] {
      if (const auto alive = weak.lock()) alive->flush();
    });
  };
  pet::SteadyTime due;
  {
    const std::lock_guard lock(mu_);
    due = last_applied_ + kWindowChangeFrame;
  }
  if (due <= timer_->now()) {
    apply_on_ui_thread();
  } else {
    timer_->wait_until(due, apply_on_ui_thread);
  }
}

void WindowChanges::flush() {
  std::vector<Pending> due;
  {
    const std::lock_guard lock(mu_);
    due.reserve(pending_.size());
    // The batch is moved out so that changes run without mu_ held; one that calls submit() would
    // otherwise deadlock.
    for (auto& [key, pending] : pending_) due.push_back(std::move(pending));
    pending_.clear();
  }
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.order < b.order; });
  for (Pending& change : due) {
    const Reply reply = change.apply();
    for (const Responder& respond : change.responders) respond(reply);
  }
  {
    const std::lock_guard lock(mu_);
    // Measured from the end: a frame's rest follows the work, however long it took.
    last_applied_ = timer_->now();
    // scheduled_ stayed true during the batch, so calls made meanwhile did not schedule; they are
    // picked up here.
    scheduled_ = !pending_.empty();
    if (!scheduled_) return;
  }
  schedule();
}

}  // namespace talmo::commands
