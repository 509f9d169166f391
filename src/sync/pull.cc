/*
 * Pulls pages from the sync service and folds them into the local database one after another.
 * pull_changes reads the stored cursor, requests a page, checks the account and the cursor, and
 * hands the page to fold_page. That stores the sound events, merges the cards, replays the cards
 * concerned, logs reviews with their experience, unlocks achievements and saves the cursor last.
 * The steps commit separately, so a failure can leave a page half folded; this works because each
 * of them can be repeated on the same page. Refused records are counted across pages and turn an
 * otherwise complete pull into an error.
 */
#include "sync/pull.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>

#include "db/query.h"
#include "logging/logging.h"
#include "pet/reward.h"
#include "sync/cards.h"
#include "sync/missing_cards.h"
#include "sync/pulled_checks.h"
#include "sync/replay.h"
#include "sync/state.h"

namespace talmo::sync {
namespace {

constexpr std::string_view kLogTarget = "talmo_lib::sync::pull";

// On a known event_id just the hash is updated: rating, reward and needs_push keep their local
// values, so an own event still waiting for upload stays flagged.
constexpr std::string_view kStoreEvent =
    "INSERT INTO sync_outbox (event_id, event_type, card_uid, achievement_key, rating, reward_xp, "
    "occurred_at, device_id_hash, needs_push) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 0) "
    "ON CONFLICT(event_id) DO UPDATE SET device_id_hash = excluded.device_id_hash";
// COALESCE is needed because events written on this device have a NULL hash until the service
// sends them back, and the hash is read as plain text.
constexpr std::string_view kStoredReviews =
    "SELECT event_id, card_uid, rating, reward_xp, occurred_at, COALESCE(device_id_hash, '') "
    "FROM sync_outbox WHERE card_uid = ?1 AND event_type = 'review'";
// An event logged before is ignored and changes no row. apply_pulled_reviews relies on that count
// of 0 to give no experience a second time.
constexpr std::string_view kLogReview =
    "INSERT OR IGNORE INTO review_log (card_id, rating, reviewed_at, source, reward_xp, "
    "sync_event_id) VALUES (?1, ?2, ?3, 'due', ?4, ?5)";
constexpr std::string_view kSelectPet = "SELECT exp, level FROM pet_state WHERE id = 1";
constexpr std::string_view kUpdatePet = "UPDATE pet_state SET exp = ?1, level = ?2 WHERE id = 1";
// OR IGNORE lets the same unlock arrive again, from a repeated page or from another device.
constexpr std::string_view kUnlock = "INSERT OR IGNORE INTO achievement_unlocks (key) VALUES (?1)";

// The events of the page this device takes; each refused one is logged and counted.
std::vector<PulledEvent> sound_events(std::vector<PulledEvent> events, TimePoint now,
                                      std::int64_t& refused) {
  std::vector<PulledEvent> kept;
  kept.reserve(events.size());
  for (PulledEvent& event : events) {
    if (const auto reason = pulled_event_refusal(event, now)) {
      // The id is cut before logging because an oversized id may itself be the reason for the
      // refusal.
      logging::logger(kLogTarget)
          ->warn("sync: pulled event {} refused \u2014 {}",
                 event.event_id.substr(0, kMaxPulledIdBytes), *reason);
      ++refused;
      continue;
    }
    kept.push_back(std::move(event));
  }
  return kept;
}

// Copies instead of moving, since fold_page still needs the full list for the achievements
// afterwards.
std::vector<PulledEvent> reviews_of(const std::vector<PulledEvent>& events) {
  std::vector<PulledEvent> reviews;
  std::copy_if(events.begin(), events.end(), std::back_inserter(reviews),
               [](const PulledEvent& event) { return event.event_type == "review"; });
  return reviews;
}

// The reviews of `card_uid` the outbox holds already: a card that arrives after its events
// needs them logged now, since they were skipped while the card was unknown here.
Result<std::vector<PulledEvent>> stored_reviews(db::Connection& connection,
                                                const std::string& card_uid) {
  Result<db::Statement> query = connection.prepare(kStoredReviews);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind_all(card_uid); !bound) return std::move(bound).error();
  // The column numbers follow the order of the SELECT list in kStoredReviews; change both
  // together.
  return db::collect_rows<PulledEvent>(*query, [](db::Statement& row) {
    return PulledEvent{.event_id = row.column_text(0),
                       .event_type = "review",
                       .card_uid = row.column_optional_text(1),
                       .achievement_key = std::nullopt,
                       .rating = row.column_optional_int64(2),
                       .reward_xp = row.column_optional_int64(3),
                       .occurred_at = row.column_text(4),
                       .device_id_hash = row.column_text(5)};
  });
}

// Runs without a transaction of its own: if one unlock fails, the earlier ones stay, the cursor is
// not saved, and the repeated page passes over them.
Status unlock_pulled_achievements(db::Connection& connection,
                                  const std::vector<PulledEvent>& events) {
  for (const PulledEvent& event : events) {
    if (event.event_type != "achievement" || !event.achievement_key) continue;
    if (Status unlocked = db::run_statement(connection, kUnlock, *event.achievement_key);
        !unlocked) {
      return unlocked;
    }
  }
  return {};
}

// Replays `card_uids` and logs `reviews`, together with the stored reviews of `arrived` (cards new
// here, whose earlier reviews were skipped while they were unknown).
CycleStatus settle_cards(const SyncContext& context, db::Connection& connection,
                         const std::set<std::string>& card_uids,
                         const std::vector<std::string>& arrived,
                         std::vector<PulledEvent> reviews) {
  // The page's own reviews are in the outbox by now, so for an arrived card they are read here a
  // second time. The duplicates do no harm, because kLogReview ignores an event id it has logged.
  for (const std::string& card_uid : arrived) {
    Result<std::vector<PulledEvent>> earlier = stored_reviews(connection, card_uid);
    if (!earlier) return std::move(earlier).error();
    reviews.insert(reviews.end(), earlier->begin(), earlier->end());
  }
  for (const std::string& card_uid : card_uids) {
    if (CycleStatus replayed = replay_card(context.pool, context.clock, card_uid); !replayed) {
      return replayed;
    }
  }
  // `reviews` may still name cards that are unknown here; those are skipped, not treated as
  // errors.
  if (Status applied = apply_pulled_reviews(connection, reviews); !applied) {
    return std::move(applied).error();
  }
  return {};
}

// Brings the built-in cards that events stored by earlier pulls name and this device lacked.
CycleStatus bring_cards_named_before(const SyncContext& context) {
  Result<db::PooledConnection> lease = context.pool.acquire();
  if (!lease) return std::move(lease).error();
  db::Connection& connection = **lease;
  Result<std::set<std::string>> missing = uids_of_missing_builtin_cards(connection);
  if (!missing) return std::move(missing).error();
  if (missing->empty()) return {};
  Result<std::vector<std::string>> brought = bring_missing_builtin_cards(connection, *missing);
  if (!brought) return std::move(brought).error();
  if (brought->empty()) return {};
  // No reviews are passed: with the brought cards given as `arrived`, their history is read from
  // the outbox.
  return settle_cards(context, connection, {brought->begin(), brought->end()}, *brought, {});
}

// Folds one page into the local database, up to and including the cursor; adds the records it
// refused to `refused`.
CycleStatus fold_page(const SyncContext& context, PullResult page, std::int64_t& refused) {
  Result<db::PooledConnection> lease = context.pool.acquire();
  if (!lease) return std::move(lease).error();
  db::Connection& connection = **lease;
  // One reading of the clock serves the whole page, so its records are judged against the same
  // moment.
  const TimePoint now = context.clock.now();
  const auto log = logging::logger(kLogTarget);

  // Refused events are dropped before anything is written, so they reach neither the outbox nor
  // `touched`.
  const std::vector<PulledEvent> events = sound_events(std::move(page.events), now, refused);
  // Must come before settle_cards, which looks in the outbox for the reviews of cards that arrive
  // with this page.
  if (Status stored = store_pulled_events(connection, events); !stored) {
    return std::move(stored).error();
  }
  // A set, so a card named by many events is replayed once. It may hold uids this device has no
  // card for.
  std::set<std::string> touched;
  for (const PulledEvent& event : events) {
    if (event.card_uid) touched.insert(*event.card_uid);
  }
  std::vector<std::string> arrived;
  for (PulledCard& card : page.cards) {
    if (const auto reason = pulled_card_refusal(card, now)) {
      log->warn("sync: pulled card {} refused \u2014 {}",
                card.card_uid.substr(0, kMaxPulledIdBytes), *reason);
      ++refused;
      continue;
    }
    Result<MergeEffect> effect = merge_pulled_card(connection, card);
    if (!effect) return std::move(effect).error();
    // A word conflict is logged but not counted as refused, so it does not turn the pull into an
    // error; a built-in uid below is counted.
    if (*effect == MergeEffect::kWordConflict) {
      log->warn("sync: pulled card {} left out \u2014 its word is already in the deck",
                card.card_uid);
    }
    if (*effect == MergeEffect::kBuiltIn) {
      log->warn("sync: pulled card {} refused \u2014 its uid is a built-in card's", card.card_uid);
      ++refused;
    }
    // A revived card is treated like a new one, since its reviews were skipped while it was
    // deleted. Other effects ask for no replay by themselves; such a card is replayed if an event
    // of the page names it.
    if (*effect != MergeEffect::kInserted && *effect != MergeEffect::kRevived) continue;
    touched.insert(card.card_uid);
    arrived.push_back(card.card_uid);
  }
  // Waits for the card loop to end, so that `touched` is complete and the page's own cards are in
  // place.
  Result<std::vector<std::string>> brought = bring_missing_builtin_cards(connection, touched);
  if (!brought) return std::move(brought).error();
  arrived.insert(arrived.end(), brought->begin(), brought->end());
  if (CycleStatus settled = settle_cards(context, connection, touched, arrived, reviews_of(events));
      !settled) {
    return settled;
  }
  if (Status unlocked = unlock_pulled_achievements(connection, events); !unlocked) {
    return std::move(unlocked).error();
  }
  // Keep this last. A step added after it would not be repeated when it fails, and a step added
  // before it must bear running twice on the same page.
  if (Status saved = save_pull_cursor(connection, page.next_since); !saved) {
    return std::move(saved).error();
  }
  return {};
}

}  // namespace

Status store_pulled_events(db::Connection& connection, const std::vector<PulledEvent>& events) {
  Result<db::Transaction> transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  for (const PulledEvent& event : events) {
    // Returning here skips commit(), so a failing event leaves none of the page's events stored.
    if (Status stored = db::run_statement(connection, kStoreEvent, event.event_id, event.event_type,
                                          event.card_uid, event.achievement_key, event.rating,
                                          event.reward_xp, event.occurred_at, event.device_id_hash);
        !stored) {
      return stored;
    }
  }
  return transaction->commit();
}

Status apply_pulled_reviews(db::Connection& connection, const std::vector<PulledEvent>& reviews) {
  Result<db::Transaction> transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  std::int64_t total = 0;
  for (const PulledEvent& review : reviews) {
    const std::optional<std::uint8_t> rating = valid_rating(review.rating);
    if (!rating || !review.card_uid) continue;
    // Without a live card the review is passed over but remains in the outbox, from where
    // settle_cards picks it up once the card arrives.
    Result<std::optional<std::int64_t>> card_id = live_card_id(connection, *review.card_uid);
    if (!card_id) return std::move(card_id).error();
    if (!*card_id) continue;
    // A review sent without a reward gets what its rating earns for a due card; if no reward can
    // be worked out it counts 0 but is still logged.
    std::int64_t xp = review.reward_xp.value_or(0);
    if (!review.reward_xp) {
      const Result<pet::PetReward> reward = pet::reward_for_rating(*rating, "due");
      if (reward) xp = reward->xp;
    }
    Result<std::int64_t> added = db::run_counting_changes(connection, kLogReview, **card_id,
                                                          static_cast<std::int64_t>(*rating),
                                                          review.occurred_at, xp, review.event_id);
    if (!added) return std::move(added).error();
    if (*added > 0) total += xp;
  }
  // The experience is added in one step and in the same transaction as the log rows. Were the rows
  // committed alone and the update failed, a repeated page would find them logged and the
  // experience would be lost. Example: exp 95 at level 1 with a total of 11 becomes exp 6 at level
  // 2.
  if (total >= 1) {
    Result<db::Statement> pet = db::query_required_row(connection, kSelectPet);
    if (!pet) return std::move(pet).error();
    const pet::ExpLevel grown =
        pet::apply_exp_gain(pet->column_int64(0), pet->column_int64(1), total);
    if (Status updated = db::run_statement(connection, kUpdatePet, grown.exp, grown.level);
        !updated) {
      return updated;
    }
  }
  return transaction->commit();
}

namespace {

// Ends a pull that went through: an error when records were refused on the way, so that the
// status never reads as up to date over records this device did not take.
CycleStatus pull_outcome(std::int64_t refused) {
  // By now the cursor has moved past the refused records, so this error reports them but does not
  // cause them to be pulled again.
  if (refused == 0) return {};
  return SyncCycleError::unreachable(
      fmt::format("the service sent {} record(s) this device refused", refused));
}

}  // namespace

CycleStatus pull_changes(const SyncContext& context) {
  // Works on events already in the outbox, so it needs no reply from the service and comes before
  // the first request.
  if (CycleStatus brought = bring_cards_named_before(context); !brought) return brought;
  std::int64_t refused = 0;
  for (int page = 0; page < kMaxPullPages; ++page) {
    // The lambda limits the lease to this read, so no connection is held here while the request
    // below waits for the network.
    Result<SyncStateRow> state = [&]() -> Result<SyncStateRow> {
      Result<db::PooledConnection> lease = context.pool.acquire();
      if (!lease) return std::move(lease).error();
      return load_sync_state(**lease);
    }();
    if (!state) return std::move(state).error();
    const std::int64_t since = state->last_synced_usn;
    SyncResult<PullResult> reply =
        post_sync_request(context.transport, kPullPath, pull_body(since), decode_pull_result);
    if (!reply) return std::move(reply).error();
    // Checked after the reply and before the first write, so a page fetched for one account is not
    // folded in after a change of account.
    if (CycleStatus current = ensure_account_current(context); !current) return current;
    // A bad cursor refuses the page as a whole: its events and cards are not looked at, and the
    // stored cursor stays.
    if (const auto reason = pulled_cursor_refusal(since, *reply)) {
      return SyncCycleError::unreachable("pull page refused: " + *reason);
    }
    // The adjusted cursor replaces the one sent, because fold_page saves whatever the page holds.
    // An empty page claiming progress, for example, leaves the cursor where it was.
    reply->next_since = pulled_next_cursor(since, *reply);
    // Both values are copied out first, since the reply is moved into fold_page.
    const bool has_more = reply->has_more;
    const std::int64_t next_since = reply->next_since;
    if (CycleStatus folded = fold_page(context, std::move(reply).value(), refused); !folded) {
      return folded;
    }
    if (!has_more) return pull_outcome(refused);
    // Asking again from the same cursor would repeat the same request up to the page limit. The
    // page just received has been folded already.
    if (next_since <= since) {
      logging::logger(kLogTarget)
          ->warn(
              "sync: pull cursor stayed at {} although more pages were announced; stopping "
              "until the next cycle",
              since);
      return pull_outcome(refused);
    }
  }
  // Reaching the limit is no error in itself: the cursor is saved, and the outcome depends on
  // refused records alone.
  logging::logger(kLogTarget)
      ->info("sync: pulled {} pages; the next cycle goes on from here", kMaxPullPages);
  return pull_outcome(refused);
}

}  // namespace talmo::sync
