#include "decks_data/embedded_lists.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <numeric>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "decks_data/deck_lists.h"

namespace talmo::decks_data {
namespace {

// Entries per level of each list, as the deck-data generator recorded them beside the lists
// (data/manifest.json). Without list files the build carries empty lists.
using LevelCounts = std::map<std::string, std::size_t>;

LevelCounts manifest_counts(const std::string& list_file) {
  const std::string path = TALMO_DECK_MANIFEST;
  if (path.empty()) return {};
  std::ifstream in(path);
  const auto manifest = nlohmann::json::parse(in);
  for (const auto& list : manifest.at("lists")) {
    if (list.at("file") != list_file) continue;
    LevelCounts counts;
    for (const auto& [level, tally] : list.at("levels").items()) {
      counts[level] = tally.at("entries").get<std::size_t>();
    }
    return counts;
  }
  ADD_FAILURE() << list_file << " is not in " << path;
  return {};
}

template <typename Entry, typename LevelOf>
LevelCounts count_levels(const std::vector<Entry>& entries, LevelOf level_of) {
  LevelCounts counts;
  for (const Entry& entry : entries) ++counts[level_of(entry)];
  return counts;
}

bool is_plain(const std::optional<std::string>& value) {
  return !value || !value->starts_with("enc:");
}

TEST(EmbeddedListsTest, TheBuiltInListsReadWithTheGeneratorsCounts) {
  const DeckListTexts lists = embedded_deck_lists();

  auto oxford = parse_oxford_list(lists.oxford, "");
  ASSERT_TRUE(oxford.ok()) << oxford.error().message();
  EXPECT_EQ(count_levels(*oxford, [](const OxfordEntry& e) { return e.cefr; }),
            manifest_counts("oxford.json"));

  auto topics = parse_topic_list(lists.topics, "");
  ASSERT_TRUE(topics.ok()) << topics.error().message();
  EXPECT_EQ(count_levels(*topics, [](const TopicEntry& e) { return e.topic; }),
            manifest_counts("topic_decks.json"));

  auto toeic = parse_toeic_list(lists.toeic, "");
  ASSERT_TRUE(toeic.ok()) << toeic.error().message();
  EXPECT_EQ(count_levels(*toeic, [](const ToeicEntry& e) { return std::to_string(e.band); }),
            manifest_counts("toeic_bands.json"));

  auto chinese = parse_chinese_list(lists.chinese, "");
  ASSERT_TRUE(chinese.ok()) << chinese.error().message();
  EXPECT_EQ(count_levels(*chinese, [](const ChineseEntry& e) { return e.level; }),
            manifest_counts("chinese_hsk.json"));
  // The program carries no deciphering key: every HSK value must be stored plain.
  for (const ChineseEntry& entry : *chinese) {
    SCOPED_TRACE(entry.word);
    EXPECT_TRUE(is_plain(entry.meaning_vi) && is_plain(entry.pinyin) && is_plain(entry.example));
  }
}

// Resident memory mapped from files, from /proc/self/status, in KiB.
long resident_file_kib() {
  std::ifstream status("/proc/self/status");
  const std::string text((std::istreambuf_iterator<char>(status)),
                         std::istreambuf_iterator<char>());
  std::smatch match;
  EXPECT_TRUE(std::regex_search(text, match, std::regex(R"(RssFile:\s+(\d+))")));
  return std::stol(match[1]);
}

TEST(EmbeddedListsTest, ReleasedListsLeaveMemoryAndReadTheSameAfterwards) {
  const DeckListTexts lists = embedded_deck_lists();
  const std::vector<std::string_view> texts{lists.oxford, lists.topics, lists.toeic, lists.chinese};
  const std::vector<std::string> copies(texts.begin(), texts.end());  // reads every page in
  const long total_kib = std::accumulate(
      texts.begin(), texts.end(), 0L,
      [](long sum, std::string_view t) { return sum + static_cast<long>(t.size() / 1024); });

  const long before = resident_file_kib();
  release_embedded_deck_lists();
  EXPECT_GE(before - resident_file_kib(), total_kib / 2);

  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(texts[i] == copies[i]);
  }
  EXPECT_TRUE(parse_oxford_list(lists.oxford, "").ok());
}

}  // namespace
}  // namespace talmo::decks_data
