#include "seed/chinese_seed.h"

#include <utility>
#include <vector>

#include "decks_data/deck_lists.h"
#include "seed/hsk_readings.h"
#include "seed/level_group_seed.h"

namespace talmo::seed {
namespace {

constexpr std::string_view kHskLevels = "chinese\\_hsk%";

constexpr std::string_view kMarkExampleRefreshDone = "UPDATE chinese_example_refresh SET done = 1";

// Words the Chinese Starter deck holds are left out before inserting: an ignored insert would
// still use up an id, at every start. Each word is looked up by its (word, deck) key, as in the
// English Starter's copy.
constexpr std::string_view kCopyChineseStarter =
    "INSERT OR IGNORE INTO vocab_cards "
    "(word, meaning, example, deck_id, us_audio, image, pinyin, tone_marks) "
    "SELECT word, meaning, example, starter_id, us_audio, image, pinyin, tone_marks FROM "
    "(SELECT v.*, (SELECT MIN(id) FROM decks WHERE level = 'chinese_starter') AS starter_id "
    "FROM vocab_cards v WHERE v.deck_id IN (SELECT id FROM decks WHERE level = 'chinese_hsk1') "
    "AND TRIM(v.word) != '' ORDER BY v.id ASC LIMIT 50) AS source "
    "WHERE NOT EXISTS (SELECT 1 FROM vocab_cards held "
    "WHERE held.word = source.word AND held.deck_id = source.starter_id)";

// A deck holds one card per word: a word's readings in one level become one card.
Result<std::vector<decks_data::ChineseEntry>> read_hsk_entries(std::string_view json,
                                                               std::string_view failure_prefix) {
  auto entries = decks_data::parse_chinese_list(json, failure_prefix);
  if (!entries) return std::move(entries).error();
  return join_readings(std::move(entries).value());
}

LevelledCard hsk_card(decks_data::ChineseEntry& entry) {
  return {"chinese_" + entry.level, SeedCard{.word = std::move(entry.word),
                                             .meaning = std::move(entry.meaning_vi).value_or(""),
                                             .example = std::move(entry.example),
                                             .us_audio = std::move(entry.us_audio),
                                             .image = std::move(entry.image),
                                             .pinyin = std::move(entry.pinyin),
                                             .tone_marks = std::move(entry.tone_marks)}};
}

}  // namespace

Result<std::vector<LevelledCard>> read_hsk_cards(std::string_view chinese_json) {
  return list_reader(chinese_json, "Failed to parse chinese_hsk JSON: ", read_hsk_entries,
                     hsk_card)();
}

Status seed_chinese_if_empty(db::Connection& connection, std::string_view chinese_json) {
  auto seeded = seed_level_group_if_empty(connection, kHskLevels,
                                          [=] { return read_hsk_cards(chinese_json); });
  if (!seeded) return std::move(seeded).error();
  if (*seeded) {
    if (Status marked = connection.execute(kMarkExampleRefreshDone); !marked) return marked;
  }
  return connection.execute(kCopyChineseStarter);
}

}  // namespace talmo::seed
