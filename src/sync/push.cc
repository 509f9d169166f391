#include "sync/push.h"

#include <optional>
#include <span>
#include <string>
#include <utility>

#include "logging/logging.h"
#include "sync/cards.h"
#include "sync/outbox.h"
#include "sync/records.h"

namespace talmo::sync {
namespace {

constexpr std::string_view kLogTarget = "talmo_lib::sync::push";

// The record's size as compact JSON, or nothing when it cannot be written (text that is not
// UTF-8): such a record could never be sent.
template <typename T>
std::optional<std::size_t> json_size(const T& record) {
  try {
    return to_json(record).dump().size();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

// How one kind of record travels: `send` posts a chunk and clears its marks once accepted;
// `set_aside` gives up on one record the service refused.
template <typename T>
struct Delivery {
  std::function<CycleStatus(const std::vector<T>&)> send;
  std::function<CycleStatus(const T&, const SyncCycleError&)> set_aside;
};

// What the step's sending has found so far: whether the service took any record, and the records
// it refused one by one that are not set aside yet.
template <typename T>
struct Refusals {
  bool any_accepted = false;
  std::vector<std::pair<T, SyncCycleError>> pending;
};

// A service that has refused this many single records and accepted none refuses the endpoint, not
// the records; stopping here also keeps a wholly refused chunk from costing a request per record.
constexpr std::size_t kRefusalsWithoutAcceptance = 4;

// Sends a chunk; when the service refuses it, finds the refused records by halves.
template <typename T>
CycleStatus bisect(std::span<const T> chunk, const Delivery<T>& delivery, Refusals<T>& found) {
  CycleStatus sent = delivery.send(std::vector<T>(chunk.begin(), chunk.end()));
  if (sent) {
    found.any_accepted = true;
    return sent;
  }
  if (!sent.error().is_rejection()) return sent;
  if (chunk.size() == 1) {
    found.pending.emplace_back(chunk.front(), sent.error());
    if (!found.any_accepted && found.pending.size() >= kRefusalsWithoutAcceptance) return sent;
    return {};
  }
  const std::size_t half = chunk.size() / 2;
  if (CycleStatus first = bisect(chunk.first(half), delivery, found); !first) return first;
  return bisect(chunk.subspan(half), delivery, found);
}

// Sets the refused records aside once the service has accepted others in the same step: only a
// record refused while its neighbours go through is refused for what it holds.
template <typename T>
CycleStatus settle(const Delivery<T>& delivery, Refusals<T>& found) {
  if (!found.any_accepted) return {};
  for (const auto& [record, error] : found.pending) {
    if (CycleStatus aside = delivery.set_aside(record, error); !aside) return aside;
  }
  found.pending.clear();
  return {};
}

// Reads batches with `read` and delivers them chunk by chunk until a batch comes back short. When
// a batch ends with refusals and nothing was accepted, the endpoint itself refuses: every record
// keeps its mark and the refusal ends the step.
template <typename T, typename Read>
CycleStatus push_all(const SyncContext& context, Read read, const Delivery<T>& delivery,
                     std::optional<std::size_t> (*size_of)(const T&)) {
  Refusals<T> found;
  while (true) {
    Result<std::vector<T>> batch = [&]() -> Result<std::vector<T>> {
      Result<db::PooledConnection> lease = context.pool.acquire();
      if (!lease) return std::move(lease).error();
      return read(**lease, kPushBatchSize);
    }();
    if (!batch) return std::move(batch).error();
    const bool full = static_cast<std::int64_t>(batch->size()) == kPushBatchSize;
    std::vector<T> writable;
    writable.reserve(batch->size());
    for (T& record : *batch) {
      if (size_of(record)) {
        writable.push_back(std::move(record));
      } else if (CycleStatus aside = delivery.set_aside(
                     record, SyncCycleError::unreachable("it cannot be written as JSON"));
                 !aside) {
        return aside;
      }
    }
    const std::function<std::size_t(const T&)> size = [&](const T& r) { return *size_of(r); };
    for (const std::vector<T>& chunk : chunk_by_size<T>(std::move(writable), size)) {
      if (CycleStatus delivered = bisect<T>(chunk, delivery, found); !delivered) return delivered;
      if (CycleStatus settled = settle(delivery, found); !settled) return settled;
    }
    if (!found.pending.empty()) return found.pending.front().second;
    if (!full) return {};
  }
}

template <typename Write>
CycleStatus write_locally(const SyncContext& context, Write write) {
  if (CycleStatus current = ensure_account_current(context); !current) return current;
  Result<db::PooledConnection> lease = context.pool.acquire();
  if (!lease) return std::move(lease).error();
  if (Status written = write(**lease); !written) return std::move(written).error();
  return {};
}

CycleStatus mark_pushed(const SyncContext& context, std::vector<std::string> event_ids) {
  return write_locally(context, [&](db::Connection& connection) {
    return mark_events_pushed(connection, event_ids);
  });
}

CycleStatus send_events(const SyncContext& context, const std::vector<SyncEvent>& chunk) {
  SyncResult<PushResult> reply =
      post_sync_request(context.transport, kPushPath, push_events_body(chunk), decode_push_result);
  if (!reply) return std::move(reply).error();
  if (reply->clamped >= 1) {
    logging::logger(kLogTarget)
        ->warn("sync: {} of {} pushed event(s) had clock-skewed occurred_at, clamped by the server",
               reply->clamped, reply->accepted + reply->duplicates);
  }
  std::vector<std::string> ids;
  ids.reserve(chunk.size());
  for (const SyncEvent& event : chunk) ids.push_back(event.event_id);
  return mark_pushed(context, std::move(ids));
}

std::string holder_debug(const std::optional<std::string>& holder) {
  return holder ? "Some(\"" + *holder + "\")" : "None";
}

CycleStatus send_cards(const SyncContext& context, const std::vector<DirtyCard>& chunk) {
  std::vector<SyncCard> cards;
  cards.reserve(chunk.size());
  for (const DirtyCard& dirty : chunk) cards.push_back(dirty.card);
  SyncResult<CardsPushResult> reply = post_sync_request(
      context.transport, kPushCardsPath, push_cards_body(cards), decode_cards_push_result);
  if (!reply) return std::move(reply).error();
  const auto log = logging::logger(kLogTarget);
  for (const CardPushResult& result : reply->results) {
    if (result.outcome != "conflict") continue;
    log->warn(
        "sync: card {} conflicted with {} (word already taken on another device) \u2014 local "
        "edit kept but not synced",
        result.card_uid, holder_debug(result.held_by_card_uid));
  }
  if (reply->clamped >= 1) {
    log->warn(
        "sync: {} of {} pushed card(s) had clock-skewed client_updated_at, clamped by the server",
        reply->clamped, reply->results.size());
  }
  return write_locally(
      context, [&](db::Connection& connection) { return clear_card_marks(connection, chunk); });
}

std::optional<std::size_t> dirty_card_size(const DirtyCard& dirty) { return json_size(dirty.card); }

}  // namespace

CycleStatus push_events(const SyncContext& context) {
  const Delivery<SyncEvent> delivery{
      .send = [&](const std::vector<SyncEvent>& chunk) { return send_events(context, chunk); },
      .set_aside =
          [&](const SyncEvent& event, const SyncCycleError& error) {
            logging::logger(kLogTarget)
                ->warn("sync: event {} set aside \u2014 {}", event.event_id, error.text());
            return mark_pushed(context, {event.event_id});
          }};
  return push_all<SyncEvent>(context, read_pending_events, delivery, json_size<SyncEvent>);
}

CycleStatus push_cards(const SyncContext& context) {
  const Delivery<DirtyCard> delivery{
      .send = [&](const std::vector<DirtyCard>& chunk) { return send_cards(context, chunk); },
      .set_aside =
          [&](const DirtyCard& dirty, const SyncCycleError& error) {
            logging::logger(kLogTarget)
                ->warn("sync: card {} set aside \u2014 {}", dirty.card.card_uid, error.text());
            return write_locally(context, [&](db::Connection& connection) {
              return clear_card_marks(connection, {dirty});
            });
          }};
  return push_all<DirtyCard>(context, read_dirty_cards, delivery, dirty_card_size);
}

}  // namespace talmo::sync
