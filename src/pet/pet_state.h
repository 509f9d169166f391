// The pet's lasting state as the web interface sees it, why no card is waiting, and the daily
// new-card quota rule. Plain values and pure functions, thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/json.h"

namespace talmo::pet {

// Why no card is waiting for the pet.
enum class NoCardReason { kCapExhausted, kAllMastered, kEmptyVocab, kScheduled };

// "cap_exhausted", "all_mastered", "empty_vocab" or "scheduled".
std::string_view to_string(NoCardReason reason);
void to_json(Json& json, NoCardReason reason);

struct PetState {
  double hunger_level = 0.0;
  std::int64_t exp = 0;
  std::int64_t level = 1;
  std::int64_t position_x = 0;
  std::int64_t position_y = 0;
  bool is_paused = false;
  std::optional<NoCardReason> no_card_reason;  // filled only by get_pet_state
};

// {hunger_level, exp, level, position_x, position_y, is_paused, no_card_reason} in that order.
void to_json(Json& json, const PetState& state);

// Whether a card waits for the pet now and, if not, why not and when the next one falls due.
struct DueCardReadyPayload {
  bool has_due = false;
  std::optional<NoCardReason> no_card_reason;  // absent whenever has_due is true
  std::optional<std::string> next_due_at;      // stored due_date text of the earliest pending card
};

// {has_due, no_card_reason, next_due_at} in that order.
void to_json(Json& json, const DueCardReadyPayload& payload);

inline constexpr std::int64_t kMinNewCardCap = 1;
inline constexpr std::int64_t kMaxNewCardCap = 30;

// Returns the stored cap clamped to 1..30.
std::int64_t effective_new_card_cap(std::int64_t stored_cap);

// Returns today's count of new cards: the stored count when it belongs to `today` ("%Y-%m-%d"),
// else 0.
std::int64_t new_cards_taken_today(std::string_view new_cards_date, std::int64_t new_cards_today,
                                   std::string_view today);

// Returns whether today's new cards are used up: the count belongs to `today` ("%Y-%m-%d") and has
// reached the effective cap. A count kept from an earlier day never exhausts the quota.
bool new_card_quota_exhausted(std::string_view new_cards_date, std::int64_t new_cards_today,
                              std::int64_t stored_cap, std::string_view today);

}  // namespace talmo::pet
