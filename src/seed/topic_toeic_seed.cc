/*
 * Turns the topic and TOEIC lists into cards and seeds their decks. Both lists take the same path:
 * a seed function hands seed_level_group_if_empty a level pattern and a reader, and the reader
 * parses the JSON and maps each entry through topic_card or toeic_card. The mappers move texts out
 * of the entry, so an entry is used up once mapped.
 */
#include "seed/topic_toeic_seed.h"

#include <string>
#include <utility>
#include <vector>

#include "decks_data/deck_lists.h"
#include "seed/level_group_seed.h"

namespace talmo::seed {
namespace {

// In LIKE, "_" matches any one character; the backslash makes it a literal underscore, provided
// the query names it with ESCAPE.
constexpr std::string_view kTopicLevels = "topic\\_%";
constexpr std::string_view kToeicLevels = "toeic\\_%";

LevelledCard topic_card(decks_data::TopicEntry& entry) {
  // The Vietnamese meaning wins, then the definition, then empty text. A present but empty
  // meaning_vi still wins. The argument is evaluated first, so `definition` is moved from in
  // either case.
  std::string meaning =
      std::move(entry.meaning_vi).value_or(std::move(entry.definition).value_or(""));
  return {"topic_" + entry.topic, SeedCard{.word = std::move(entry.word),
                                           .meaning = std::move(meaning),
                                           .example = std::move(entry.example),
                                           .example_vi = std::move(entry.example_vi),
                                           .phon_br = std::move(entry.phon_br),
                                           .phon_n_am = std::move(entry.phon_n_am),
                                           .pos = std::move(entry.type)}};
}

LevelledCard toeic_card(decks_data::ToeicEntry& entry) {
  // The band becomes part of the level name: 500 gives "toeic_500".
  return {"toeic_" + std::to_string(entry.band),
          SeedCard{.word = std::move(entry.word),
                   .meaning = std::move(entry.meaning_vi).value_or(""),
                   .example = std::move(entry.example),
                   .example_vi = std::move(entry.example_vi),
                   .phon_br = std::move(entry.phon_br),
                   .phon_n_am = std::move(entry.phon_n_am),
                   .pos = std::move(entry.pos)}};
}

}  // namespace

Result<std::vector<LevelledCard>> read_topic_cards(std::string_view topic_json) {
  // list_reader returns a callable; the final () runs it at once.
  return list_reader(topic_json, "Failed to parse topic_decks JSON: ", decks_data::parse_topic_list,
                     topic_card)();
}

Result<std::vector<LevelledCard>> read_toeic_cards(std::string_view toeic_json) {
  return list_reader(toeic_json, "Failed to parse toeic_bands JSON: ", decks_data::parse_toeic_list,
                     toeic_card)();
}

Status seed_topics_if_empty(db::Connection& connection, std::string_view topic_json) {
  // Nothing is parsed on this line: the group seeding receives the reader and calls it itself.
  auto seeded = seed_level_group_if_empty(connection, kTopicLevels,
                                          [=] { return read_topic_cards(topic_json); });
  // Only failure matters here; the value of a successful result is dropped.
  if (!seeded) return std::move(seeded).error();
  return {};
}

Status seed_toeic_if_empty(db::Connection& connection, std::string_view toeic_json) {
  auto seeded = seed_level_group_if_empty(connection, kToeicLevels,
                                          [=] { return read_toeic_cards(toeic_json); });
  if (!seeded) return std::move(seeded).error();
  return {};
}

}  // namespace talmo::seed
