// Start-up steps 2 and 3: filling the twelve topic decks and the four TOEIC decks from their lists,
// once (while the group's decks hold no card). Entries whose topic or band names no deck are
// skipped.
//
// Thread rules: run on one connection during start-up, before anything else uses the database.
#pragma once

#include <string_view>
#include <vector>

#include "db/sqlite.h"
#include "error/result.h"
#include "seed/level_group_seed.h"

namespace talmo::seed {

// The topic and TOEIC lists' cards as seeding writes them, bound for "topic_<topic>" and
// "toeic_<band>". Give InvalidInput "Failed to parse topic_decks JSON: ..." and "Failed to parse
// toeic_bands JSON: ...".
Result<std::vector<LevelledCard>> read_topic_cards(std::string_view topic_json);
Result<std::vector<LevelledCard>> read_toeic_cards(std::string_view toeic_json);

// Seeds the decks of level "topic_<topic>" from the topic list `topic_json`. Gives InvalidInput
// "Failed to parse topic_decks JSON: ..." for a list that cannot be read, or Database; writes the
// cards in one transaction.
Status seed_topics_if_empty(db::Connection& connection, std::string_view topic_json);

// Seeds the decks of level "toeic_<band>" from the TOEIC list `toeic_json`. Gives InvalidInput
// "Failed to parse toeic_bands JSON: ..." or Database; writes the cards in one transaction.
Status seed_toeic_if_empty(db::Connection& connection, std::string_view toeic_json);

}  // namespace talmo::seed
