#include "vocab/pinyin_search.h"

#include <gtest/gtest.h>

namespace talmo::vocab {
namespace {

TEST(PinyinSearchKey, GivesOneFormForEveryWayOfTypingTheSameSyllables) {
  struct Case {
    const char* typed;
    const char* key;
  };
  const Case cases[] = {
      {"\u00E0i q\u00EDng", "aiqing"},   // as stored: marks, one blank between syllables
      {"\u00C0i Q\u00CDNG", "aiqing"},   // capitals with marks
      {"ai4 qing2", "aiqing"},           // tone digits
      {"  AIQING ", "aiqing"},           // joined, capitals, blanks around
      {"a\u0300iqi\u0301ng", "aiqing"},  // marks typed as combining characters
      {"l\u01DC", "l\u00FC"},            // ǜ keeps its ü
      {"lv4", "l\u00FC"},                // v for ü
      {"LU:", "l\u00FC"},                // u: for ü
      {"x\u012B'\u0101n", "xian"},       // apostrophe between syllables
      {"x\u012B\u2019\u0101n", "xian"},  // typeset apostrophe
      {"y\u012B-\u00E8r", "yier"},       // hyphen
      {"4 5", ""},                       // tones alone leave nothing to look for
      {"\u01F9g", "ng"},                 // syllabic n with its tone mark, as stored
      {"ng4", "ng"},                     // ... with its tone digit
      {"\u0144g", "ng"},                 // the other tones of n
      {"\u0148g", "ng"},
      {"n\u0301g", "ng"},  // ... typed as combining characters
      {"\u01F8G", "ng"},   // ... in capitals
      {"n\u0304g", "ng"},  // level tone: no letter of its own
      {"\u1E3F", "m"},     // syllabic m
      {"m\u0300", "m"},    // ... whose falling tone has no letter of its own
      {"m\u030C", "m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(pinyin_search_key(c.typed), c.key);
  }
}

}  // namespace
}  // namespace talmo::vocab
