// Built-in cards whose word changed in the lists after installs were seeded under the old one: a
// sense card first seeded as "contest (n)" that now stands alone in its deck as "contest". A card's
// UID is its identity on every device, so such a card keeps the UID of the word it was first seeded
// under, on installs seeded before and after the change alike.
//
// Thread rules: constant data; safe from any thread.
#pragma once

#include <span>
#include <string_view>

namespace talmo::seed {

struct RenamedBuiltinCard {
  std::string_view level;      // the deck level whose list gives the card ("A1")
  std::string_view word;       // its word in the current lists
  std::string_view seeded_as;  // the word it was first seeded under
};

std::span<const RenamedBuiltinCard> renamed_builtin_cards();

// The word a built-in card of `word` in a deck of `deck_level` was first seeded under, from which
// its UID is derived: `word` itself unless the card was renamed. A Starter card is its A1 twin's
// copy and follows it.
std::string_view seeded_word(std::string_view deck_level, std::string_view word);

}  // namespace talmo::seed
