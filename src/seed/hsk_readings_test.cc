/*
 * Runs `join_readings` over a table of cases: each result is flattened to one text line per entry
 * and compared with the expected lines. Comparing whole lists also checks the number and order of
 * the entries, and a failure prints them in readable form. The image is not part of a line, so
 * these cases do not cover it.
 */
#include "seed/hsk_readings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace talmo::seed {
namespace {

using decks_data::ChineseEntry;

// Audio and image stay unset; the case that needs audio sets it on the returned entry.
ChineseEntry entry(std::string level, std::string word, std::optional<std::string> pinyin,
                   std::optional<std::string> tones, std::optional<std::string> meaning,
                   std::optional<std::string> example) {
  return {.level = std::move(level),
          .word = std::move(word),
          .meaning_vi = std::move(meaning),
          .pinyin = std::move(pinyin),
          .tone_marks = std::move(tones),
          .example = std::move(example)};
}

// One line per entry, absent values as "-", so a case reads as the cards it must give.
std::vector<std::string> lines(const std::vector<ChineseEntry>& entries) {
  // Only an absent value becomes "-". An empty string would show as nothing between the bars, so
  // the 东西 case, whose second example is empty, proves that the joined example is absent and not
  // merely empty.
  const auto shown = [](const std::optional<std::string>& value) { return value.value_or("-"); };
  std::vector<std::string> result;
  for (const ChineseEntry& e : entries) {
    result.push_back(e.level + " " + e.word + " | " + shown(e.pinyin) + " | " +
                     shown(e.tone_marks) + " | " + shown(e.meaning_vi) + " | " + shown(e.example) +
                     " | " + shown(e.us_audio));
  }
  return result;
}

struct JoinCase {
  const char* name;
  std::vector<ChineseEntry> entries;
  std::vector<std::string> expected;
};

TEST(HskReadingsTest, ReadingsOfAWordInOneLevelBecomeOneEntryInTheFirstOnesPlace) {
  // The audio sits on the first 得 only, and the joined entry must still carry it.
  ChineseEntry with_audio = entry("hsk2", "得", "de", "5", "(trợ từ)", "他跑得很快。");
  with_audio.us_audio = "https://media.example.test/de.mp3";
  const JoinCase cases[] = {
      {"two readings, another word between",
       {with_audio, entry("hsk2", "还", "hái", "2", "vẫn", "他还没来。"),
        entry("hsk2", "得", "děi", "3", "phải", "我得走了。")},
       {"hsk2 得 | de, děi | 5 3 | de: (trợ từ); děi: phải | 他跑得很快。我得走了。 | "
        "https://media.example.test/de.mp3",
        "hsk2 还 | hái | 2 | vẫn | 他还没来。 | -"}},
      {"one reading, two senses: no reading labels",
       {entry("hsk4", "等", "děng", "3", "đợi", "请等一下。"),
        entry("hsk4", "等", "děng", "3", "vân vân", "苹果等水果。")},
       {"hsk4 等 | děng | 3 | đợi; vân vân | 请等一下。苹果等水果。 | -"}},
      {"words of several syllables keep a mark per syllable",
       {entry("hsk1", "东西", "dōng xi", "1 5", "đồ vật", std::nullopt),
        entry("hsk1", "东西", "dōng xī", "1 1", "đông tây", "")},
       {"hsk1 东西 | dōng xi, dōng xī | 1 5 1 1 | dōng xi: đồ vật; dōng xī: đông tây | - | -"}},
      {"the same word in two levels stays two entries",
       {entry("hsk3", "只", "zhī", "1", "con", "两只猫。"),
        entry("hsk4", "只", "zhǐ", "3", "chỉ", "只有十块。")},
       {"hsk3 只 | zhī | 1 | con | 两只猫。 | -", "hsk4 只 | zhǐ | 3 | chỉ | 只有十块。 | -"}},
  };
  for (const JoinCase& c : cases) {
    // Names the case in a failure, since all of them share one assertion.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lines(join_readings(c.entries)), c.expected);
  }
}

}  // namespace
}  // namespace talmo::seed
