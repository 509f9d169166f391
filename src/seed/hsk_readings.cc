/*
 * Sorts the entries' indexes into groups by level and word, numbered in order of first appearance,
 * then turns each group into one output entry. A group of one is moved through untouched; a larger
 * one goes to `joined_entry`, which settles the distinct readings before it writes any meaning.
 */
#include "seed/hsk_readings.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace talmo::seed {
namespace {

using decks_data::ChineseEntry;

bool given(const std::optional<std::string>& value) { return value && !value->empty(); }

// An absent target takes the part alone, so a separator never leads the value.
void append(std::optional<std::string>& joined, std::string_view separator, std::string_view part) {
  if (joined) {
    *joined += separator;
    *joined += part;
  } else {
    joined = std::string(part);
  }
}

// `readings` holds two entries or more, in list order.
ChineseEntry joined_entry(const std::vector<const ChineseEntry*>& readings) {
  const ChineseEntry& first = *readings.front();
  ChineseEntry joined{
      .level = first.level, .word = first.word, .us_audio = first.us_audio, .image = first.image};
  std::vector<std::string_view> distinct;
  for (const ChineseEntry* reading : readings) {
    // A repeated reading is skipped together with its tone marks, which keeps the marks in step
    // with the pinyin.
    if (!given(reading->pinyin) ||
        std::find(distinct.begin(), distinct.end(), *reading->pinyin) != distinct.end()) {
      continue;
    }
    distinct.push_back(*reading->pinyin);
    append(joined.pinyin, ", ", *reading->pinyin);
    if (given(reading->tone_marks)) append(joined.tone_marks, " ", *reading->tone_marks);
  }
  // Known only after the first loop: děng twice is one distinct reading and gives no labels, de
  // and děi are two and do.
  const bool labelled = distinct.size() > 1;
  for (const ChineseEntry* reading : readings) {
    if (given(reading->meaning_vi)) {
      append(joined.meaning_vi, "; ",
             labelled && given(reading->pinyin) ? *reading->pinyin + ": " + *reading->meaning_vi
                                                : *reading->meaning_vi);
    }
    if (given(reading->example)) append(joined.example, "", *reading->example);
  }
  return joined;
}

}  // namespace

std::vector<ChineseEntry> join_readings(std::vector<ChineseEntry> entries) {
  // The keys view strings inside `entries`, so nothing may be moved out of it until the grouping
  // loop is done.
  std::map<std::pair<std::string_view, std::string_view>, std::size_t> group_of;
  std::vector<std::vector<std::size_t>> groups;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    // For 得, 还, 得 in one level, the groups become {0, 2} and {1}.
    const auto [found, added] =
        group_of.try_emplace({entries[index].level, entries[index].word}, groups.size());
    if (added) groups.emplace_back();
    groups[found->second].push_back(index);
  }
  if (groups.size() == entries.size()) return entries;

  std::vector<ChineseEntry> joined;
  joined.reserve(groups.size());
  for (const std::vector<std::size_t>& group : groups) {
    if (group.size() == 1) {
      joined.push_back(std::move(entries[group.front()]));
      continue;
    }
    std::vector<const ChineseEntry*> readings;
    for (const std::size_t index : group) readings.push_back(&entries[index]);
    joined.push_back(joined_entry(readings));
  }
  return joined;
}

}  // namespace talmo::seed
