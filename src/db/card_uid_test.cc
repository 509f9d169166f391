/*
 * Pins down word normalisation, UID derivation and UUID formatting with literal expected values.
 * Spellings that normalise to the same word must give a built-in card the same UID, so the
 * normalisation and derivation tables share inputs such as the decomposed accent and the final
 * sigma. Cards that are not built in get random UIDs, so only their distinctness and text form can
 * be checked.
 */
#include "db/card_uid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace talmo::db {
namespace {

TEST(NormalizeCardWordTest, TrimsLowerCasesAndComposes) {
  struct Case {
    const char* name;
    std::string_view word;
    std::string_view normalised;
  };
  // Lower-casing here is the full Unicode mapping, which depends on context: a capital sigma
  // becomes U+03C2 at the end of a word but U+03C3 inside it, and U+0130 becomes two code points.
  // It is not case folding, as U+1E9E gives U+00DF and not "ss". Composition is canonical only, so
  // full-width letters are not turned into ASCII.
  const Case cases[] = {
      {"surrounding blanks", "  Apple  ", "apple"},
      {"tabs, new lines and an ideographic space", "\t\n APPLE\u3000", "apple"},
      {"no-break and em spaces", "\u00a0apple\u2003", "apple"},
      {"inner white space stays", " Ice  Cream ", "ice  cream"},
      {"only white space", " \t ", ""},
      {"composed capital", "CAF\u00c9", "caf\u00e9"},
      {"decomposed accent is composed", "cafe\u0301", "caf\u00e9"},
      {"decomposed Vietnamese", "Tie\u0302\u0301ng Vie\u0323\u0302t", "ti\u1ebfng vi\u1ec7t"},
      {"final capital sigma", "\u039f\u0394\u039f\u03a3", "\u03bf\u03b4\u03bf\u03c2"},
      {"sigma inside a word", "\u03a3\u039f\u03a3", "\u03c3\u03bf\u03c2"},
      {"dotted capital I, full mapping", "\u0130stanbul", "i\u0307stanbul"},
      {"capital sharp s", "\u1e9e", "\u00df"},
      {"full-width letters keep their width", "\uff21\uff22", "\uff41\uff42"},
      {"Chinese", " \u4f60\u597d ", "\u4f60\u597d"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message; EXPECT_EQ does not stop the loop, so several rows can
    // fail in one run.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(normalize_card_word(c.word), c.normalised);
  }
}

TEST(DeriveCardUidTest, BuiltInCardsGetTheNameBasedUid) {
  struct Case {
    const char* name;
    std::int64_t deck_id;
    std::string_view word;
    std::string_view uid;
  };
  // Rows that repeat a UID state which spellings are one card: "apple", " Apple " and "APPLE"
  // agree in deck 1, while deck 2 gives "apple" another UID. A medial small sigma at the end gets
  // its own UID, because lower-casing leaves a letter that is already small as it is.
  const Case cases[] = {
      {"apple", 1, "apple", "98f0993b-312c-531c-890f-56f10fa005b6"},
      {"Apple with blanks", 1, " Apple ", "98f0993b-312c-531c-890f-56f10fa005b6"},
      {"APPLE", 1, "APPLE", "98f0993b-312c-531c-890f-56f10fa005b6"},
      {"apple in deck 2", 2, "apple", "1a7ba1a6-57d4-5758-8452-1b6f2e150684"},
      {"composed caf\u00e9", 1, "caf\u00e9", "5edbbfde-4f76-5adb-8878-051ed482d9d9"},
      {"decomposed cafe\u0301", 1, "cafe\u0301", "5edbbfde-4f76-5adb-8878-051ed482d9d9"},
      {"\u00c9CLAIR", 1, "\u00c9CLAIR", "b3a42b72-7d30-5251-8c94-870b83f9b901"},
      {"word empty after trimming", 1, "  ", "79b49ba3-ca6b-59ff-aa07-23104cf20fd2"},
      {"final capital sigma", 1, "\u039f\u0394\u039f\u03a3",
       "fa6a59df-bb2f-58b4-b527-fcd208cc09c7"},
      {"final small sigma", 1, "\u03bf\u03b4\u03bf\u03c2", "fa6a59df-bb2f-58b4-b527-fcd208cc09c7"},
      {"medial small sigma at the end", 1, "\u03bf\u03b4\u03bf\u03c3",
       "cc82a724-141b-5e0a-8ccc-aea1f445f096"},
      {"negative deck id", -7, "apple", "af834373-177f-5a55-9daa-26eb84a4bbc5"},
      {"largest deck id", INT64_MAX, "x", "7e885c60-b776-515d-aa57-5520487cde96"},
      {"Chinese in an HSK deck", 20, "\u4f60\u597d", "74779668-ba7d-5ace-9174-b5ddc28c4e69"},
      // From 28 UTF-16 units on, ICU keeps text outside its inline buffer: these words show any
      // view into freed memory.
      {"28 units", 1, "Internationalisation Centres", "ab1c60dc-7e9a-5921-abdf-cc654c1c2d99"},
      {"47 units with blanks", 1, " Pneumonoultramicroscopicsilicovolcanoconiosis ",
       "5ce04e2e-37ef-5147-b112-e89f5f697dab"},
      {"68 units", 1, "SUPERCALIFRAGILISTICEXPIALIDOCIOUSSUPERCALIFRAGILISTICEXPIALIDOCIOUS",
       "2cdf8a32-784f-53dc-ac20-a1fcd71bc083"},
      {"astral capitals and emoji", 1,
       "\U00010400\U00010400\U00010400\U00010400\U00010400\U00010400\U00010400\U00010400"
       "\U00010400\U00010400\U00010400\U00010400\U00010400\U00010400\U0001F600\U0001F600"
       "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600",
       "e6761438-b814-50e0-bf0c-b1267442618a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The word goes in raw, so the derivation has to normalise it itself.
    EXPECT_EQ(derive_card_uid(true, c.deck_id, c.word), c.uid);
  }
  // The 0x00 byte keeps the deck id apart from a word that starts with a digit.
  EXPECT_NE(derive_card_uid(true, 10, "apple"), derive_card_uid(true, 1, "0apple"));
}

TEST(DeriveCardUidTest, UserCardsGetRandomUids) {
  // A set drops repeats, so 100 derived UIDs and a batch of 100 reach 200 entries only when no two
  // are equal, within a group or across both.
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) seen.insert(derive_card_uid(false, 6, "apple"));
  for (std::string& uid : random_uuids(100)) seen.insert(std::move(uid));
  EXPECT_EQ(seen.size(), 200u);  // same deck and word, or one batch: never the same UID
}

TEST(DeriveCardUidTest, EveryUidHasTheTextFormWithItsVersion) {
  // The version is the first digit of the third group, and the variant bits limit the first digit
  // of the fourth to 8, 9, a or b. regex_match must cover the whole string, so extra characters
  // fail too.
  const std::regex v5("[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  const std::regex v4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  for (const std::string_view word : {"apple", "", "\u4f60\u597d", "Tr\u01b0\u1eddng"}) {
    SCOPED_TRACE(word);
    EXPECT_TRUE(std::regex_match(derive_card_uid(true, 3, word), v5));
    EXPECT_TRUE(std::regex_match(derive_card_uid(false, 3, word), v4));
  }
  for (const std::string& uid : random_uuids(3)) EXPECT_TRUE(std::regex_match(uid, v4));
}

TEST(FormatUuidTest, WritesLowerCaseGroupsOf8_4_4_4_12) {
  EXPECT_EQ(format_uuid(kCardUidNamespace), "7e3b1f8a-2c4d-4a6e-9b0f-1d2e3c4a5b6c");
  // The bytes not listed are zero, which shows that a zero byte is still written as two digits.
  EXPECT_EQ(format_uuid(Uuid{0xAB, 0xCD}), "abcd0000-0000-0000-0000-000000000000");
}

}  // namespace
}  // namespace talmo::db
