#include "shell/bridge.h"

#include <malloc.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QUrl>

#include "app_context/context.h"
#include "frontend_log/frontend_log.h"
#include "frontend_log/page_line_gate.h"
#include "text/bounded_json.h"

namespace talmo::shell {
namespace {
// A reply this large leaves megabytes of freed copies (the value, its text, the channel's message)
// in the allocator's per-thread arenas, which keep them; each read of the whole word list kept
// ~30 MiB more.
constexpr std::size_t kLargeReplyBytes = 1 << 20;
}  // namespace

Bridge::Bridge(commands::Dispatcher& dispatcher, host::AppHandle& app,
               app_context::UrlOpenGate& url_gate, QObject* parent)
    : QObject(parent), dispatcher_(dispatcher), app_(app), url_gate_(url_gate) {}

void Bridge::send_reply(const QString& id, const commands::Reply& reply) {
  const commands::WireReply wire = commands::to_wire(reply);
  emit this->reply(id, wire.ok, QString::fromStdString(wire.json));
  if (wire.json.size() >= kLargeReplyBytes) {
    // Queued: the caller frees the reply's value after this returns.
    QMetaObject::invokeMethod(
        qApp, [] { malloc_trim(0); }, Qt::QueuedConnection);
  }
}

void Bridge::invoke(const QString& id, const QString& command, const QString& args_json) {
  const std::string name = command.toStdString();
  QPointer<Bridge> self(this);
  const std::uint64_t page_load = page_load_;
  const bool handled = dispatcher_.dispatch(commands::call_from_text(
      name, args_json.toStdString(),
      [self, id, page_load](commands::Reply reply) {
        QMetaObject::invokeMethod(
            qApp,
            [self, id, page_load, reply = std::move(reply)] {
              if (self && self->page_load_ == page_load) self->send_reply(id, reply);
            },
            Qt::QueuedConnection);
      },
      window_));
  if (!handled)
    send_reply(id, commands::Reply::rejection(commands::Dispatcher::not_found_text(name)));
}

namespace {
// Enough for everything a start-up broadcasts; a page that never connects holds no more.
constexpr std::size_t kMaxHeldEvents = 256;
}  // namespace

void Bridge::ready() {
  ready_ = true;
  for (const auto& [event, json] : std::exchange(held_, {})) emit this->event(event, json);
}

void Bridge::deliver(const QString& event, const QString& json) {
  if (ready_) {
    emit this->event(event, json);
  } else if (held_.size() < kMaxHeldEvents) {
    held_.emplace_back(event, json);
  }
}

void Bridge::reset() {
  ready_ = false;
  ++page_load_;
}

void Bridge::emitEvent(const QString& event, const QString& payload_json) {
  app_.emit_event(event.toStdString(),
                  text::parse_bounded_json(payload_json.toStdString()).value_or(Json(nullptr)));
}

void Bridge::openUrl(const QString& url) {
  const std::string text = url.toStdString();
  if (!app_context::opener_allows(text)) return;
  if (!url_gate_.allow_open(window_)) {
    frontend_log::page_line_gate().write(
        frontend_log::kPageLogTarget, spdlog::level::warn,
        fmt::format("[{}] refused to open a URL without a user action: {}", window_,
                    frontend_log::safe_page_text(text)));
    return;
  }
  QDesktopServices::openUrl(QUrl(url));
}

}  // namespace talmo::shell
