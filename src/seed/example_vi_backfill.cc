#include "seed/example_vi_backfill.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "db/query.h"
#include "decks_data/deck_lists.h"

namespace talmo::seed {
namespace {

constexpr std::string_view kAnyExampleVi =
    "SELECT EXISTS(SELECT 1 FROM vocab_cards WHERE example_vi IS NOT NULL)";

// Each card takes the example of its own list entry, found by word and deck: ?4 is the CEFR
// entry's deck id (the Starter copies of A1 when ?6 is 1), ?5 the topic entry's deck level. ?7 is a
// JSON array of every example the lists give the word: an example that is none of them was
// written by the user.
constexpr std::string_view kSetExamples =
    "UPDATE vocab_cards SET example = ?1, example_vi = ?2 "
    "WHERE word = ?3 AND deck_id IN (SELECT id FROM decks WHERE is_builtin = 1 "
    "AND (id = ?4 OR level = ?5 OR (?6 = 1 AND level = 'starter'))) "
    "AND (example IS NULL OR example IN (SELECT value FROM json_each(?7)))";

// One list entry to write, with the deck it belongs to.
struct EntryExamples {
  std::string word;
  std::optional<std::int64_t> cefr_deck_id;
  std::optional<std::string> topic_level;
  bool also_starter = false;
  std::optional<std::string> example;
  std::optional<std::string> example_vi;
};

std::string fold_ascii(std::string word) {
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return word;
}

std::int64_t cefr_deck_id(std::string_view cefr) {
  constexpr std::string_view kLevels[] = {"a1", "a2", "b1", "b2", "c1"};
  for (std::size_t i = 0; i < std::size(kLevels); ++i) {
    if (fold_ascii(std::string(cefr)) == kLevels[i]) return static_cast<std::int64_t>(i) + 1;
  }
  return 6;  // "My Words", never built in
}

}  // namespace

Status backfill_example_vi(db::Connection& connection, std::string_view oxford_json,
                           std::string_view topic_json) {
  auto done = db::query_integer(connection, kAnyExampleVi);
  if (!done) return std::move(done).error();
  if (*done != 0) return {};

  std::vector<EntryExamples> entries;
  // Every example the lists give a word (as the database compares words: ASCII letters folded).
  std::map<std::string, nlohmann::json> list_examples;
  const auto add = [&](EntryExamples entry) {
    if (!entry.example && !entry.example_vi) return;
    auto [known, added] =
        list_examples.try_emplace(fold_ascii(entry.word), nlohmann::json::array());
    if (entry.example) known->second.push_back(*entry.example);
    entries.push_back(std::move(entry));
  };
  {
    auto oxford = decks_data::parse_oxford_list(oxford_json, "Failed to parse oxford JSON: ");
    if (!oxford) return std::move(oxford).error();
    for (const auto& entry : *oxford) {
      add({entry.word, cefr_deck_id(entry.cefr), std::nullopt, fold_ascii(entry.cefr) == "a1",
           entry.example, entry.example_vi});
    }
  }
  {
    auto topics = decks_data::parse_topic_list(topic_json, "Failed to parse topic_decks JSON: ");
    if (!topics) return std::move(topics).error();
    for (const auto& entry : *topics) {
      add({entry.word, std::nullopt, "topic_" + entry.topic, false, entry.example,
           entry.example_vi});
    }
  }

  auto transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  auto set_examples = connection.prepare(kSetExamples);
  if (!set_examples) return std::move(set_examples).error();
  for (const EntryExamples& entry : entries) {
    set_examples->reset();
    Status set = set_examples->bind_all(
        entry.example, entry.example_vi, entry.word, entry.cefr_deck_id, entry.topic_level,
        std::int64_t{entry.also_starter ? 1 : 0}, list_examples.at(fold_ascii(entry.word)).dump());
    if (set) set = set_examples->run();
    if (!set) return set;
  }
  return transaction->commit();
}

}  // namespace talmo::seed
