// The sync endpoints: push of events, push of user cards and the paged pull, per account, with
// the device taken from the session. Events are kept once by id; cards keep the latest
// clientUpdatedAt and a word may be held by one live card per account.
#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

#include "fake_service/fake_service.h"

namespace talmo::fake_service {
namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

// Copies the listed keys that the record has and that are not null.
Ordered pick(const Json& record, std::initializer_list<const char*> keys) {
  // Leaving out null values lets later code treat the mere presence of a key such as "deletedAt"
  // as meaning it is set. The keys come out in the order of the list, not of the input.
  Ordered picked = Ordered::object();
  for (const char* key : keys) {
    if (record.contains(key) && !record[key].is_null()) picked[key] = record[key];
  }
  return picked;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool valid_event(const Json& event) {
  static const std::set<std::string> kTypes = {"review", "master", "unmaster", "achievement"};
  // The type checks come first, so the string conversion in the last term runs only on a real
  // string and cannot throw.
  return event.is_object() && is_text(event, "eventId") && is_text(event, "eventType") &&
         is_text(event, "occurredAt") && kTypes.count(event["eventType"].get<std::string>()) > 0;
}

bool valid_card(const Json& card) {
  return card.is_object() && is_text(card, "cardUid") && is_text(card, "word") &&
         is_text(card, "meaning") && is_text(card, "clientUpdatedAt");
}

// Answers `reply`, or 502 when a lost reply is scripted (the request was carried out).
void answer(SyncStore& sync, httplib::Response& res, const Ordered& reply) {
  // Rejected requests are answered by send_error directly, so only requests that were carried out
  // use up a scripted loss.
  if (sync.drop_replies > 0) {
    --sync.drop_replies;
    return send_error(res, 502, "bad_gateway");
  }
  send_json(res, 200, reply);
}

// Returns the uid of another live card that has the word, compared without regard to case. A card
// does not conflict with itself, so it can be sent again or change just the case of its word.
std::optional<std::string> held_by(const SyncAccountData& data, const std::string& uid,
                                   const std::string& word) {
  const auto holder = data.word_holders.find(lower(word));
  if (holder == data.word_holders.end() || holder->second == uid) return std::nullopt;
  return holder->second;
}

// Stores `record` as the card's latest version and keeps the word index in step.
void store_card(SyncAccountData& data, const std::string& uid, Ordered record) {
  const auto previous = data.cards.find(uid);
  if (previous != data.cards.end()) {
    const auto held = data.word_holders.find(lower(previous->second.record["word"]));
    // Frees the old word, so a card renamed from "cat" to "dog" gives up "cat". The owner check
    // matters when card 1 was deleted, card 2 then took "cat", and card 1 comes back as "dog": the
    // entry now belongs to card 2 and must stay.
    if (held != data.word_holders.end() && held->second == uid) data.word_holders.erase(held);
  }
  // A deleted card gives up its word but keeps its record, so that pulls can pass the deletion on.
  // Callers must have ruled out a conflict, because this line overwrites any other holder.
  if (!record.contains("deletedAt")) data.word_holders[lower(record["word"])] = uid;
  // The fresh number puts the change after everything stored before, so a client that already
  // pulled the old version receives the card again.
  data.cards[uid] = {++data.usn, std::move(record)};
}

// Merges events and cards into one sequence by usn and returns its first page. With since 4,
// events at 5 and 7, a card at 6 and a page size of 2, it returns event 5 and card 6 with
// nextSince 6 and hasMore true; the next call, with since 6, returns event 7.
Ordered pull_page(const SyncAccountData& data, std::int64_t since, int page_size) {
  std::vector<const SyncItem*> items;
  for (const SyncItem& item : data.events) {
    if (item.usn > since) items.push_back(&item);
  }
  // Events fill the front of the list, so an index below this count is an event and any other is a
  // card.
  const std::size_t event_count = items.size();
  for (const auto& [uid, item] : data.cards) {
    if (item.usn > since) items.push_back(&item);
  }
  std::vector<std::size_t> order(items.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indexes rather than the pointers themselves, because the original position is what tells
  // an event from a card.
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return items[a]->usn < items[b]->usn; });
  const std::size_t taken = std::min(order.size(), static_cast<std::size_t>(page_size));
  Ordered events = Ordered::array();
  Ordered cards = Ordered::array();
  // When nothing is newer, the client gets its own position back.
  std::int64_t next = since;
  for (std::size_t i = 0; i < taken; ++i) {
    const std::size_t index = order[i];
    (index < event_count ? events : cards).push_back(items[index]->record);
    next = items[index]->usn;
  }
  return {
      {"events", events}, {"cards", cards}, {"nextSince", next}, {"hasMore", taken < order.size()}};
}

}  // namespace

void add_sync_routes(FakeService& service) {
  FakeService* const s = &service;

  service.post("/api/sync/push", [s](const httplib::Request& req, httplib::Response& res) {
    const Json body = parse_body(req);
    auto lock = s->lock();
    Store& store = s->store();
    const Session* session = session_of(store, req);
    if (!session) return send_error(res, 401, "unauthorized");
    if (!body.is_object() || !body.contains("events") || !body["events"].is_array()) {
      return send_error(res, 400, "invalid_body");
    }
    // The whole batch is checked before anything is stored, so a 422 leaves the account unchanged.
    for (const Json& event : body["events"]) {
      if (!valid_event(event)) return send_error(res, 422, "invalid_event");
    }
    // Creates empty data on the account's first push.
    SyncAccountData& data = store.sync.accounts[session->email_key];
    std::int64_t accepted = 0;
    std::int64_t duplicates = 0;
    for (const Json& event : body["events"]) {
      const std::string id = event["eventId"].get<std::string>();
      // Catches ids from earlier pushes and repeats within this batch: a, b, a on a new account
      // gives 2 accepted and 1 duplicate. A client that resends after a lost reply therefore adds
      // no second copy.
      if (!data.event_ids.insert(id).second) {
        ++duplicates;
        continue;
      }
      Ordered record = pick(event, {"eventId", "eventType", "cardUid", "achievementKey", "rating",
                                    "rewardXp", "occurredAt"});
      // Comes from the session; a value in the event itself is dropped, since the picked keys do
      // not include it.
      record["deviceIdHash"] = session->device_id_hash;
      data.events.push_back({++data.usn, std::move(record)});
      ++accepted;
    }
    answer(store.sync, res, {{"accepted", accepted}, {"duplicates", duplicates}, {"clamped", 0}});
  });

  service.post("/api/sync/push-cards", [s](const httplib::Request& req, httplib::Response& res) {
    const Json body = parse_body(req);
    auto lock = s->lock();
    Store& store = s->store();
    const Session* session = session_of(store, req);
    if (!session) return send_error(res, 401, "unauthorized");
    if (!body.is_object() || !body.contains("cards") || !body["cards"].is_array()) {
      return send_error(res, 400, "invalid_body");
    }
    for (const Json& card : body["cards"]) {
      if (!valid_card(card)) return send_error(res, 422, "invalid_card");
    }
    SyncAccountData& data = store.sync.accounts[session->email_key];
    Ordered results = Ordered::array();
    // Cards are applied in order, so one can take or free a word that a later card in the same
    // batch wants. The results keep the same order.
    for (const Json& card : body["cards"]) {
      const std::string uid = card["cardUid"].get<std::string>();
      Ordered result = {{"cardUid", uid}};
      const bool deleting = card.contains("deletedAt") && !card["deletedAt"].is_null();
      // A deletion needs no word of its own, so it cannot conflict.
      const auto holder = deleting ? std::nullopt : held_by(data, uid, card["word"]);
      const auto existing = data.cards.find(uid);
      if (holder) {
        // Conflict is tested before age, so an outdated card whose word is taken reports the
        // conflict. Either refusal affects this card only, and the rest of the batch goes on.
        result["outcome"] = "conflict";
        result["heldByCardUid"] = *holder;
      } else if (existing != data.cards.end() &&
                 existing->second.record["clientUpdatedAt"].get<std::string>() >=
                     card["clientUpdatedAt"].get<std::string>()) {
        // The times are compared as strings, which matches time order only if clients use one
        // fixed format, such as "2026-01-01T10:00:00Z". An equal time counts as stale, so sending
        // the same version twice stores it once and takes no new number.
        result["outcome"] = "stale";
      } else {
        store_card(data, uid,
                   pick(card, {"cardUid", "word", "meaning", "example", "pos", "pinyin",
                               "toneMarks", "exampleVi", "deletedAt", "clientUpdatedAt"}));
        result["outcome"] = "ok";
      }
      results.push_back(std::move(result));
    }
    answer(store.sync, res, {{"results", results}, {"clamped", 0}});
  });

  service.post("/api/sync/pull", [s](const httplib::Request& req, httplib::Response& res) {
    const Json body = parse_body(req);
    auto lock = s->lock();
    Store& store = s->store();
    const Session* session = session_of(store, req);
    if (!session) return send_error(res, 401, "unauthorized");
    if (!body.is_object() || !body.contains("since") || !body["since"].is_number_integer()) {
      return send_error(res, 400, "invalid_body");
    }
    // An account that has not pushed anything gets empty data here, and so an empty page instead
    // of an error.
    const SyncAccountData& data = store.sync.accounts[session->email_key];
    answer(store.sync, res,
           pull_page(data, body["since"].get<std::int64_t>(), store.sync.page_size));
  });
}

}  // namespace talmo::fake_service
