/*
 * Turns the JSON text of a word list into typed entries. Each public reader pairs a field table
 * with a small build function and hands both to parse_list(), which has parse_entry_list() check
 * the text and then converts the raw entries one by one. The build functions address fields by
 * position, so a table, its build function and the member order of its entry struct must change
 * together.
 */
#include "decks_data/deck_lists.h"

#include <array>
#include <utility>

#include "decks_data/entry_list_parser.h"

namespace talmo::decks_data {
namespace {

constexpr FieldKind kRequired = FieldKind::kRequiredText;
constexpr FieldKind kOptional = FieldKind::kOptionalText;

// Field order is also the order of an entry written as an array.
constexpr std::array<FieldSchema, 9> kOxfordFields{{
    {"word", kRequired},
    {"type", kRequired},
    {"cefr", kRequired},
    {"phon_br", kRequired},
    {"phon_n_am", kRequired},
    {"meaning", kOptional},
    {"meaning_vi", kOptional},
    {"example", kOptional},
    {"example_vi", kOptional},
}};
// Unlike the CEFR table, the type and phonetic fields are optional here, so an entry without them
// is accepted.
constexpr std::array<FieldSchema, 9> kTopicFields{{
    {"topic", kRequired},
    {"word", kRequired},
    {"type", kOptional},
    {"phon_br", kOptional},
    {"phon_n_am", kOptional},
    {"definition", kOptional},
    {"meaning_vi", kOptional},
    {"example", kOptional},
    {"example_vi", kOptional},
}};
// The band is the one integer field, at index 1; the build function must read that position with
// integer().
constexpr std::array<FieldSchema, 8> kToeicFields{{
    {"word", kRequired},
    {"band", FieldKind::kRequiredInteger},
    {"pos", kOptional},
    {"phon_br", kOptional},
    {"phon_n_am", kOptional},
    {"meaning_vi", kOptional},
    {"example", kOptional},
    {"example_vi", kOptional},
}};
constexpr std::array<FieldSchema, 8> kChineseFields{{
    {"level", kRequired},
    {"word", kRequired},
    {"meaning_vi", kOptional},
    {"pinyin", kOptional},
    {"tone_marks", kOptional},
    {"us_audio", kOptional},
    {"image", kOptional},
    {"example", kOptional},
}};

// Moves one field out of a parsed entry; the parser has already checked its kind.
class Fields {
 public:
  // Keeps a reference, so the raw entry must outlive this object. parse_list() makes one per loop
  // pass, while the parsed list is still alive.
  explicit Fields(RawEntry& raw) : raw_(raw) {}
  // Moves the text out, so each index should be read once. std::get throws when the variant holds
  // another type, so this suits required text fields only.
  std::string text(std::size_t i) { return std::get<std::string>(std::move(raw_[i])); }
  std::int64_t integer(std::size_t i) const { return std::get<std::int64_t>(raw_[i]); }
  // An absent value does not hold a string, so get_if gives null and the result is std::nullopt.
  // An empty text does hold one and is returned as such.
  std::optional<std::string> optional(std::size_t i) {
    if (auto* value = std::get_if<std::string>(&raw_[i])) return std::move(*value);
    return std::nullopt;
  }

 private:
  RawEntry& raw_;
};

// N is deduced from the field table, so tables of eight and nine fields share this code. Entry
// cannot be deduced and is named by the caller.
template <typename Entry, std::size_t N, typename Build>
Result<std::vector<Entry>> parse_list(std::string_view json, std::string_view failure_prefix,
                                      std::string_view struct_name,
                                      const std::array<FieldSchema, N>& fields, Build build) {
  auto raw = parse_entry_list(json, EntrySchema{struct_name, fields}, failure_prefix);
  // A fault anywhere in the list fails the whole call; no partial list is returned.
  if (!raw) return std::move(raw).error();
  std::vector<Entry> entries;
  entries.reserve(raw->size());
  // Iterates by non-const reference because building an entry moves its texts out of the raw one.
  for (RawEntry& entry : *raw) {
    Fields f(entry);
    entries.push_back(build(f));
  }
  return entries;
}

}  // namespace

Result<std::vector<OxfordEntry>> parse_oxford_list(std::string_view json,
                                                   std::string_view failure_prefix) {
  // Indexes 0 to 4 are the required texts and 5 to 8 the optional ones, as in kOxfordFields.
  // Neighbouring members share a type, so swapped indexes would compile and silently mix up
  // fields.
  return parse_list<OxfordEntry>(json, failure_prefix, "OxfordEntry", kOxfordFields, [](Fields& f) {
    return OxfordEntry{f.text(0),     f.text(1),     f.text(2),     f.text(3),    f.text(4),
                       f.optional(5), f.optional(6), f.optional(7), f.optional(8)};
  });
}

Result<std::vector<TopicEntry>> parse_topic_list(std::string_view json,
                                                 std::string_view failure_prefix) {
  return parse_list<TopicEntry>(json, failure_prefix, "TopicEntry", kTopicFields, [](Fields& f) {
    return TopicEntry{f.text(0),     f.text(1),     f.optional(2), f.optional(3), f.optional(4),
                      f.optional(5), f.optional(6), f.optional(7), f.optional(8)};
  });
}

Result<std::vector<ToeicEntry>> parse_toeic_list(std::string_view json,
                                                 std::string_view failure_prefix) {
  // Index 1 goes through integer(), since the schema makes the band a number; text(1) would throw.
  return parse_list<ToeicEntry>(json, failure_prefix, "ToeicEntry", kToeicFields, [](Fields& f) {
    return ToeicEntry{f.text(0),     f.integer(1),  f.optional(2), f.optional(3),
                      f.optional(4), f.optional(5), f.optional(6), f.optional(7)};
  });
}

Result<std::vector<ChineseEntry>> parse_chinese_list(std::string_view json,
                                                     std::string_view failure_prefix) {
  return parse_list<ChineseEntry>(
      json, failure_prefix, "ChineseEntry", kChineseFields, [](Fields& f) {
        return ChineseEntry{f.text(0),     f.text(1),     f.optional(2), f.optional(3),
                            f.optional(4), f.optional(5), f.optional(6), f.optional(7)};
      });
}

}  // namespace talmo::decks_data
