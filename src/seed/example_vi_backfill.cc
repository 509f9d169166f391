#include "seed/example_vi_backfill.h"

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

// ?4 is a JSON array of every example the lists give the word: an example that is none of them
// was written by the user.
constexpr std::string_view kSetExamples =
    "UPDATE vocab_cards SET example = ?1, example_vi = ?2 "
    "WHERE word = ?3 AND deck_id IN (SELECT id FROM decks WHERE is_builtin = 1) "
    "AND (example IS NULL OR example IN (SELECT value FROM json_each(?4)))";

// What the lists give one word (as the database compares words: ASCII letters folded).
struct WordExamples {
  std::string word;
  std::optional<std::string> example;  // from the word's last entry with an example or translation
  std::optional<std::string> example_vi;
  nlohmann::json list_examples = nlohmann::json::array();
};

class ExamplesByWord {
 public:
  void add(const std::string& word, const std::optional<std::string>& example,
           const std::optional<std::string>& example_vi) {
    if (!example && !example_vi) return;
    auto [slot, added] = index_.try_emplace(fold_ascii(word), words_.size());
    if (added) words_.emplace_back();
    WordExamples& entry = words_[slot->second];
    entry.word = word;
    entry.example = example;
    entry.example_vi = example_vi;
    if (example) entry.list_examples.push_back(*example);
  }
  const std::vector<WordExamples>& words() const { return words_; }

 private:
  static std::string fold_ascii(std::string word) {
    for (char& c : word) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return word;
  }

  std::map<std::string, std::size_t> index_;
  std::vector<WordExamples> words_;
};

}  // namespace

Status backfill_example_vi(db::Connection& connection, std::string_view oxford_json,
                           std::string_view topic_json) {
  auto done = db::query_integer(connection, kAnyExampleVi);
  if (!done) return std::move(done).error();
  if (*done != 0) return {};

  ExamplesByWord examples;
  {
    auto oxford = decks_data::parse_oxford_list(oxford_json, "Failed to parse oxford JSON: ");
    if (!oxford) return std::move(oxford).error();
    for (const auto& entry : *oxford) examples.add(entry.word, entry.example, entry.example_vi);
  }
  {
    auto topics = decks_data::parse_topic_list(topic_json, "Failed to parse topic_decks JSON: ");
    if (!topics) return std::move(topics).error();
    for (const auto& entry : *topics) examples.add(entry.word, entry.example, entry.example_vi);
  }

  auto transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  auto set_examples = connection.prepare(kSetExamples);
  if (!set_examples) return std::move(set_examples).error();
  for (const WordExamples& word : examples.words()) {
    set_examples->reset();
    Status set =
        set_examples->bind_all(word.example, word.example_vi, word.word, word.list_examples.dump());
    if (set) set = set_examples->run();
    if (!set) return set;
  }
  return transaction->commit();
}

}  // namespace talmo::seed
