/*
 * Checks the JSON form of the card and deck records: which keys are written, in which order, and
 * how absent values look.
 */
#include "vocab/vocab_card.h"

#include <gtest/gtest.h>

#include <vector>

#include "decks/deck_info.h"

namespace talmo::vocab {
namespace {

std::vector<std::string> keys(const Json& json) {
  std::vector<std::string> names;
  // items() walks the object in its stored order, so comparing the vectors checks the order of the
  // keys and not just their presence.
  for (const auto& [name, value] : json.items()) names.push_back(name);
  return names;
}

TEST(CardRecords, WriteEveryFieldInOrderWithNullForAbsentValues) {
  const VocabCard card{
      .id = 7, .word = "tree", .meaning = "cay", .phon_br = "/tri/", .deck_id = 6, .reps = 2};
  // Fields left out above take their defaults: an empty optional is written as null, but due_date
  // as "" and lapses as 0, since those two are not optional.
  const Json json = card;
  EXPECT_EQ(keys(json), (std::vector<std::string>{
                            "id", "word", "meaning", "example", "example_vi", "phon_br",
                            "phon_n_am", "pos", "uk_audio", "us_audio", "image", "pinyin",
                            "tone_marks", "deck_id", "due_date", "reps", "lapses", "mastered_at"}));
  EXPECT_EQ(json.dump(),
            R"({"id":7,"word":"tree","meaning":"cay","example":null,"example_vi":null,)"
            R"("phon_br":"/tri/","phon_n_am":null,"pos":null,"uk_audio":null,)"
            R"("us_audio":null,"image":null,"pinyin":null,"tone_marks":null,"deck_id":6,)"
            R"("due_date":"","reps":2,"lapses":0,"mastered_at":null})");

  // The record also has the field answered, which is not among the expected keys, so this fails if
  // it is ever sent.
  const Json mine = MyVocabCard{.id = 1, .word = "a", .meaning = "b", .due_date = "d"};
  EXPECT_EQ(keys(mine),
            (std::vector<std::string>{"id", "word", "meaning", "due_date", "state", "learning_step",
                                      "mastered_at", "reps", "pinyin", "tone_marks"}));

  const Json deck = decks::DeckInfo{6, "My Words", "custom", false, true, 3, 1};
  EXPECT_EQ(deck.dump(),
            R"({"id":6,"name":"My Words","level":"custom","is_builtin":false,"is_active":true,)"
            R"("card_count":3,"learned_count":1})");
}

}  // namespace
}  // namespace talmo::vocab
