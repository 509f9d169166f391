// Typed readers of the four built-in word lists. Each takes the list's JSON text (see
// embedded_lists.h for the copies built into the program) and returns its entries in stored order,
// or the first fault. Pure functions; safe to call from any thread.
#pragma once

#include <string_view>
#include <vector>

#include "decks_data/deck_entries.h"
#include "error/result.h"

namespace talmo::decks_data {

// Each returns every entry of the list, or fails with InvalidInput whose text is `failure_prefix`
// followed by the reader's fault text with its line and column (entry_list_parser.h). Writes
// nothing.
Result<std::vector<OxfordEntry>> parse_oxford_list(std::string_view json,
                                                   std::string_view failure_prefix);
Result<std::vector<TopicEntry>> parse_topic_list(std::string_view json,
                                                 std::string_view failure_prefix);
Result<std::vector<ToeicEntry>> parse_toeic_list(std::string_view json,
                                                 std::string_view failure_prefix);
Result<std::vector<ChineseEntry>> parse_chinese_list(std::string_view json,
                                                     std::string_view failure_prefix);

}  // namespace talmo::decks_data
