/*
 * Screens what a pull brought in before it is stored, answering with a reason text for a refusal
 * and with nothing for a pass. Events and cards each run through a list of small checks, and the
 * first reason in list order is the one reported. The event checks only read, while the card check
 * first rewrites the card's texts and then judges the rewritten form. For the cursor, the refusal
 * check judges the step and pulled_next_cursor then picks the value to keep. No state is held
 * between calls, and the current time is passed in by the caller.
 */
#include "sync/pulled_checks.h"

#include <fmt/format.h>

#include "achievements/achievement_table.h"
#include "pet/reward.h"
#include "sync/replay.h"
#include "time/format.h"
#include "vocab/card_texts.h"

namespace talmo::sync {
namespace {

// The limit counts bytes, not characters: 128 bytes pass and 129 are refused.
std::optional<std::string> id_refusal(std::string_view field, const std::string& id) {
  if (id.empty() || id.size() > kMaxPulledIdBytes) {
    return fmt::format("{} is empty or longer than {} bytes", field, kMaxPulledIdBytes);
  }
  return vocab::unsafe_character(field, id);
}

std::optional<std::string> time_refusal(std::string_view field, const std::string& text,
                                        TimePoint now) {
  // Parsing comes first, so the year comparison below only sees text in an accepted date form.
  const std::optional<TimePoint> time = parse_stored_time(text);
  if (!time) return fmt::format("{} is not a date", field);
  // Far years do not fit the clock's range; their leading year (every accepted form starts
  // with it) tells them apart before the parsed time is compared.
  const std::string latest_year = format_day(now + kPulledTimeSlack).substr(0, 4);
  // The year test must stay on the left: with a latest year of 2026, "9999" is refused as text and
  // the parsed time, which may not fit the clock, is never consulted. A time exactly at the slack
  // limit still passes.
  if (text.substr(0, 4) > latest_year || *time > now + kPulledTimeSlack) {
    return fmt::format("{} lies in the future", field);
  }
  return std::nullopt;
}

std::optional<std::string> reward_refusal(const PulledEvent& event, std::uint8_t rating) {
  // A review without a reward is acceptable; only an amount that was sent is held to the table.
  if (!event.reward_xp) return std::nullopt;
  // The table's "due" amount for this rating is an upper bound, not the expected value, so zero
  // and smaller amounts pass. If the lookup fails there is no bound, and the reward is refused.
  const Result<pet::PetReward> most = pet::reward_for_rating(rating, "due");
  if (*event.reward_xp < 0 || !most || *event.reward_xp > most->xp) {
    return "rewardXp is beyond the reward table";
  }
  return std::nullopt;
}

std::optional<std::string> shape_refusal(const PulledEvent& event) {
  if (event.event_type == "achievement") {
    if (!event.achievement_key || event.card_uid) return "an achievement needs a key and no card";
    if (!achievements::find_achievement(*event.achievement_key)) return "unknown achievement key";
    return std::nullopt;
  }
  if (event.event_type != "review" && event.event_type != "master" &&
      event.event_type != "unmaster") {
    return "unknown event type";
  }
  // Only review, master and unmaster get this far. The last two need nothing more, while a review
  // goes on to its rating, which must be valid before it can select a reward.
  if (!event.card_uid || event.achievement_key) return "a card event needs a card and no key";
  if (event.event_type != "review") return std::nullopt;
  const std::optional<std::uint8_t> rating = valid_rating(event.rating);
  if (!rating) return "no rating 1..4";
  return reward_refusal(event, *rating);
}

}  // namespace

std::optional<std::string> pulled_event_refusal(const PulledEvent& event, TimePoint now) {
  // The whole list is computed before the loop starts, so every check runs even when an earlier
  // one has failed and none may rely on another's success. An absent card uid yields no reason
  // here; shape_refusal decides whether one is needed.
  for (auto reason :
       {id_refusal("eventId", event.event_id), id_refusal("deviceIdHash", event.device_id_hash),
        event.card_uid ? id_refusal("cardUid", *event.card_uid) : std::nullopt,
        shape_refusal(event), time_refusal("occurredAt", event.occurred_at, now)}) {
    if (reason) return reason;
  }
  return std::nullopt;
}

std::optional<std::string> pulled_card_refusal(PulledCard& card, TimePoint now) {
  // Normalizing has to precede the checks: a word of blanks only is trimmed to nothing and must
  // then count as missing. The caller's card stays rewritten even when it is refused.
  card.word = vocab::normalize_text(card.word);
  card.meaning = vocab::normalize_text(card.meaning);
  for (std::optional<std::string>* text :
       {&card.example, &card.pos, &card.pinyin, &card.tone_marks, &card.example_vi}) {
    *text = vocab::normalize_optional_text(*text);
  }
  // A deleted card may come without word or meaning, but its remaining texts, ids and dates still
  // face the checks below.
  if (!card.deleted_at && (card.word.empty() || card.meaning.empty())) {
    return "word and meaning are required";
  }
  using vocab::too_long;
  using vocab::unsafe_character;
  for (auto reason :
       {id_refusal("cardUid", card.card_uid), too_long("word", card.word, vocab::kMaxWordChars),
        too_long("meaning", card.meaning, vocab::kMaxMeaningChars),
        too_long("example", card.example, vocab::kMaxExampleChars),
        too_long("pos", card.pos, vocab::kMaxPosChars),
        too_long("pinyin", card.pinyin, vocab::kMaxPhoneticsChars),
        too_long("toneMarks", card.tone_marks, vocab::kMaxPhoneticsChars),
        too_long("exampleVi", card.example_vi, vocab::kMaxExampleChars),
        unsafe_character("word", card.word), unsafe_character("meaning", card.meaning),
        unsafe_character("example", card.example), unsafe_character("pos", card.pos),
        unsafe_character("pinyin", card.pinyin), unsafe_character("toneMarks", card.tone_marks),
        unsafe_character("exampleVi", card.example_vi),
        time_refusal("clientUpdatedAt", card.client_updated_at, now),
        card.deleted_at ? time_refusal("deletedAt", *card.deleted_at, now) : std::nullopt}) {
    if (reason) return reason;
  }
  return std::nullopt;
}

std::optional<std::string> pulled_cursor_refusal(std::int64_t since, const PullResult& page) {
  // Standing still is allowed: after 40, a next_since of 40 passes and 39 is refused.
  if (page.next_since < since) return "the pull cursor went back";
  if (page.next_since > kMaxPullCursor) return "the pull cursor is out of range";
  return std::nullopt;
}

std::int64_t pulled_next_cursor(std::int64_t since, const PullResult& page) {
  // With since at 40, an empty page naming 55 keeps 40, while a page with a single card or event
  // moves to 55. The range is not checked here.
  return page.events.empty() && page.cards.empty() ? since : page.next_since;
}

}  // namespace talmo::sync
