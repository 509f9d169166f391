// The records in which feeding sessions travel: a candidate card for a new session, one open item
// as the web interface sees it, and the five replies of a session-producing command. Plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/json.h"

namespace talmo::feeding {

// The two kinds of session and the reasons a session is built, as stored.
inline constexpr std::string_view kDueReviewType = "due_review";
inline constexpr std::string_view kPracticeType = "practice";
inline constexpr std::string_view kDueSource = "due";
inline constexpr std::string_view kNewWordSource = "new_word";
inline constexpr std::string_view kEarlyPracticeSource = "early_practice";
inline constexpr std::string_view kManualPracticeSource = "manual_practice";

// A card chosen for a new session, read from srs_state joined with vocab_cards.
struct SessionCardRow {
  std::int64_t id = 0;
  std::string word;
  std::string meaning;
  std::optional<std::string> example;
  std::optional<std::string> example_vi;
  std::string due_date;
  std::int64_t reps = 0;
  std::int64_t lapses = 0;
};

// One open item: the texts frozen at build time, the card's current phonetics and media.
struct FeedingCardPreview {
  std::int64_t session_item_id = 0;
  std::int64_t card_id = 0;
  std::string word;
  std::string meaning;
  std::optional<std::string> example;
  std::optional<std::string> example_vi;
  std::string due_date;
  std::int64_t reps = 0;
  std::int64_t lapses = 0;
  std::optional<std::string> phon_br;
  std::optional<std::string> phon_n_am;
  std::optional<std::string> pos;
  std::optional<std::string> uk_audio;
  std::optional<std::string> us_audio;
  std::optional<std::string> image;
  std::optional<std::string> pinyin;
  std::optional<std::string> tone_marks;

  bool operator==(const FeedingCardPreview&) const = default;
};

// All 17 fields in their fixed order; absent values as null.
void to_json(Json& json, const FeedingCardPreview& card);

struct DueReviewSession {
  std::string session_id;
  std::vector<FeedingCardPreview> cards;
};

struct PracticeSession {
  std::string session_id;
  std::vector<FeedingCardPreview> cards;
  std::string reason = "no_due_cards";
};

struct EmptyVocab {
  std::string message;
};

struct NoCardsDue {
  std::optional<std::string> next_due_at;
  bool cap_exhausted = false;
};

struct AllMastered {
  std::int64_t total_mastered = 0;
  std::optional<std::string> next_due_at;
};

using FeedingSessionResponse =
    std::variant<DueReviewSession, PracticeSession, EmptyVocab, NoCardsDue, AllMastered>;

// {"type": ..., then the variant's fields in order}; the types are "due_review", "practice",
// "empty_vocab", "no_cards_due" and "all_mastered".
void to_json(Json& json, const FeedingSessionResponse& response);

}  // namespace talmo::feeding
