// DeckInfo: the deck record sent to the web interface. Plain value.
#pragma once

#include <cstdint>
#include <string>

#include "host/json.h"

namespace talmo::decks {

struct DeckInfo {
  std::int64_t id = 0;
  std::string name;
  std::string level;
  bool is_builtin = false;
  bool is_active = false;
  std::int64_t card_count = 0;     // live cards of the deck
  std::int64_t learned_count = 0;  // of those, cards with at least one review

  bool operator==(const DeckInfo&) const = default;
};

// The seven fields in their fixed order.
void to_json(Json& json, const DeckInfo& deck);

}  // namespace talmo::decks
