/*
 * Maps a built-in card's current word back to the word its UID is derived from, by a linear search
 * of a small constant table keyed by deck level and word.
 */
#include "seed/renamed_builtin_cards.h"

#include <array>

namespace talmo::seed {
namespace {

// Sense cards keyed by their part of speech while their deck held no other sense of the word.
constexpr std::array<RenamedBuiltinCard, 13> kRenamed = {{
    {"A1", "contest", "contest (n)"},
    {"A1", "underline", "underline (n)"},
    {"A2", "downstairs", "downstairs (adv)"},
    {"A2", "perfect", "perfect (adj)"},
    {"A2", "upset", "upset (adj)"},
    {"B1", "excuse", "excuse (v)"},
    {"B1", "tear", "tear (v)"},
    {"B1", "conduct", "conduct (n)"},
    {"B1", "experiment", "experiment (n)"},
    {"B1", "progress", "progress (n)"},
    {"B1", "transfer", "transfer (v)"},
    {"B1", "update", "update (v)"},
    {"B1", "content", "content (n)"},
}};

// Starter cards are looked up as A1 cards, so "contest" in the Starter deck gives "contest (n)",
// the same as in A1.
std::string_view list_level_of(std::string_view deck_level) {
  return deck_level == "starter" ? "A1" : deck_level;
}

}  // namespace

std::span<const RenamedBuiltinCard> renamed_builtin_cards() { return kRenamed; }

// Both level and word must match exactly: "contest" in A2 has no row and comes back unchanged.
std::string_view seeded_word(std::string_view deck_level, std::string_view word) {
  const std::string_view level = list_level_of(deck_level);
  for (const RenamedBuiltinCard& card : kRenamed) {
    if (card.level == level && card.word == word) return card.seeded_as;
  }
  // This view still points at the caller's text, which must outlive the result.
  return word;
}

}  // namespace talmo::seed
