/*
 * Writes a deck as a JSON object, replacing whatever the target held; the key names must match
 * what readers expect.
 */
#include "decks/deck_info.h"

namespace talmo::decks {

void to_json(Json& json, const DeckInfo& deck) {
  json = Json::object();
  json["id"] = deck.id;
  json["name"] = deck.name;
  json["level"] = deck.level;
  json["is_builtin"] = deck.is_builtin;
  json["is_active"] = deck.is_active;
  json["card_count"] = deck.card_count;
  json["learned_count"] = deck.learned_count;
}

}  // namespace talmo::decks
