/*
 * Holds the compiled migrations to fixed expectations: the checksum function against a published
 * digest, then each migration's version and text against a table, then the number of migrations
 * and a few descriptions. The table is matched by position, so its rows must follow the order of
 * compiled_migrations(). A new migration needs a new last row in the table and a higher count in
 * the description test.
 */
#include "db/migration.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace talmo::db {
namespace {

// Writes the digest as lowercase hexadecimal, two digits a byte, so 48 bytes give 96 characters.
// The expected strings must be lowercase too, because they are compared character by character.
std::string hex(const MigrationChecksum& digest) {
  std::string out;
  // The zero padding matters: byte 0x0a must give "0a", as a bare "a" would shorten the string and
  // shift what follows.
  for (const std::uint8_t byte : digest) out += fmt::format("{:02x}", byte);
  return out;
}

// The literal arrives as a view of three bytes. Its terminating zero is not hashed; counting it
// would give another digest.
TEST(MigrationChecksumTest, IsSha384OfTheText) {
  // FIPS 180-2 test vector.
  EXPECT_EQ(hex(migration_checksum("abc")),
            "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed"
            "8086072ba1e7cc2358baeca134c825a7");
}

// A migration that has landed never changes: databases in the field hold these checksums, and a
// changed text stops their start-up. Add a row for a new migration; never edit one.
TEST(CompiledMigrationsTest, TextsAreFrozen) {
  // One expected migration: its version and the digest of its exact text, in the form hex()
  // returns.
  struct Frozen {
    std::int64_t version;
    // Each value is written as two literals of 48 digits, which the compiler joins into one string
    // of 96.
    const char* sha384;
  };
  // Rows stand in ascending version order without gaps, so the row at index i holds version i + 1.
  // A row out of place fails the version check below, even if its digest is right.
  const Frozen frozen[] = {
      {1,
       "1cd06f72ac3742a283a29d378e038108bc61c641b90e8add"
       "13cfef6e629002788c66744a8c0fc54bd6efa778ddbc5db5"},
      {2,
       "8edc2dd2822173837c4ec143ccd5bbc73afd3e40980624a3"
       "9b3ff323eb510e1337de572083d19b347b1facefdf39a3d6"},
      {3,
       "762ca4e2deaf1dd80d02aba25e28b4645ba7c86a73d2dd4c"
       "7fbdbf40513ea88bef0fee56a12c54302b1a0c43b9cdd56b"},
      {4,
       "67598f5047cb4543b83f5ae728eeda59be061ed5205ba87f"
       "76cfa67b4f364779edd15baa5a81e9a7da9af27330a9acce"},
      {5,
       "4d1aa12827d0a8333858097d8c6fdf1557f8ffb4e105cd85"
       "3fbfb7cc4813a0dc1ba130e10a32d234273d546426b55f31"},
      {6,
       "c26f3a8f119e4d5cfd17809f07a70832d52975461e750c5b"
       "4fc1465a10f41d94cdeac2a248f84a95c5ec203ab05b9d49"},
      {7,
       "a8f0de4cedddda91c7fbc29df2d71103095d713f4a4bfa5a"
       "e5d2c85b9af8cbace5f3d216cedd9fef658aee00bf89ede5"},
      {8,
       "72c115c454bf4eff8456f7981f6ee3a84d04640eca9f777a"
       "4e6f645c9e93dafa147ceeb4a5befd47096b60fb1ea886d5"},
      {9,
       "6e6ecbf3b31a7d4f719a2ba8fb32628db5802304c8f63fa4"
       "8df60bbd4b5d56044b3f7efed326c7c9e8bcebdad3ad8842"},
      {10,
       "1df9b38f8b7a26914f8c9aaf590d26330b988d71cb841a48"
       "94c75bf43a085f58483215223fc4eb2af100f8be99f99d5e"},
      {11,
       "cfcee314f5667580effd5d9c1a8f6bafdd6428a3128abf94"
       "729b767dc5701fbd7f30112645c467d9c02e02dd110bbf6a"},
      {12,
       "ea8461291a40d6dfe0617613279fba39b544f8b445502fbd"
       "81069d42e95fd71c7d6a932b3477239028e409b1f76cd3f9"},
      {13,
       "bee7cd9fefa1306273fc53022fc3b351af6799e36ac29266"
       "8ecae058a34cb8cc2abad641a8d842ca6fd587f9a5304446"},
      {14,
       "209bb92b3bdaafc342a27606c2768332890970691a26a37d"
       "2af058c7b243c96939e39fe12b55df1640508c65710b2d2f"},
      {15,
       "cdfcabd003a3287b8f4c2e1c91275b167a2e8539dffee3bc"
       "1dd59c7299471927470d9430f81e9e121663d63064e85602"},
      {16,
       "0c7fb7cff37716e457d8b35a1f69f9852023ac1756e89887"
       "e4a4c93f3e3f3e6720b8f7cb0dde9203eda81a002f1ed0c2"},
      {17,
       "fa86a24014285b39d77adad8b5f2669bf88eb6081f11ada1"
       "d828b5a8dfd73c72640acc4ebd92eb02f3f5803f5b14d7d9"},
      {18,
       "e86673dc585288655873230772d5002ed1d5acc9308d38e6"
       "b1551d9ae7873990dcd39351de169dbbba1db8f53bca1786"},
      {19,
       "bf01038974a404b844e3c96bf236a16e16d9874999d7da70"
       "24349698b2224ab9b9e2678a5583a0d6e04c0647222f7207"},
      {20,
       "9e01469c20328a5440ea27c0e8b132abd932e7080f9463a0"
       "174aac799250647c8fa5bd6d9ce9ba1d0dba833cae759beb"},
      {21,
       "67406f29e57aecd559c8964f0b4db095312759f162858df1"
       "fce8fabeded307f0e94b6676333fe3c7f53528cf20101a1a"},
      {22,
       "a44d04bbbeb1bdc053cf2d169f60204985d57d3b27e43ae0"
       "8a09937bbd5d6c6aba12b7359584b1a8e525e4235979993c"},
      {23,
       "a44d04bbbeb1bdc053cf2d169f60204985d57d3b27e43ae0"
       "8a09937bbd5d6c6aba12b7359584b1a8e525e4235979993c"},
      {24,
       "878decfefae8765b3463e95532e7f0101ed39e65358a96dc"
       "4c4e97377af5182ab97e578213ecdc96d475bcc502447108"},
      {25,
       "798d68d520f9727f9faa099e87d0369003694c4cff59bf78"
       "4682d6134cdac44ef2c1a5bf80d2ade3e33d560b2663f91e"},
      {26,
       "dd8317c8f3f5a2746c72c894ff9db2ea4f3f44447bfcf11e"
       "75ab93ab6feba49cb99d80b43813a7c07ad4fc0891b351ce"},
      {27,
       "a13332100d763e7e5e0150039c31cda325116d21fe964216"
       "4a847b24f4660f358676e4eebd46cd46ea5d059b91c120f8"},
      {28,
       "11526955465681a8513061657c3a8fbee2dcd608753f8022"
       "28b0718863e73643cee5bcc36c1b429d2b3ef19fd8da4a8a"},
      {29,
       "16965119d6ff82ee545668d20160940b36804b0d95df227f"
       "b1915f15c0ac644568590072ecadc32fd75124f2093ea9e8"},
      {30,
       "8b73177778acc28c64da59d5c61e7a800395f3d70d3fd0dc"
       "896a8c1e1176c673bc13e790bfd676b7e878f49153d29e45"},
      {31,
       "5f64813f445a42c5a0ffbe6e87a97b8a085160bee4567b42"
       "9c6c180f3a5ee429bd36499ed74da3a808db5f05fc3e648c"},
      {32,
       "9761f0f9cabf790aa1e4802e457e5a4d20eee4eb31939efc"
       "f9606963b5bf18867a9410bfaff0fe3652ef04165fb27296"},
      {33,
       "8fa05fcead9e66c964031a7250af38018b990f70702bf2e3"
       "44d42496214ae014f3ed2b639cc7fce3bade8016b91aebf5"},
      {34,
       "016bd2a7fe0f379f235393e5116c6b0eb1ec3ef37a853727"
       "b359720b9ac78bcbbf1f392f8ad5e572beca084cc27cd6c8"},
      {35,
       "60197b3395f555dc21555600ba0d191d1c46c816ef77872a"
       "892e1da9b5d4ba2db97f3975cf03e56b4b6b2f9cf77c5392"},
  };
  const std::span<const Migration> migrations = compiled_migrations();
  // This must be an ASSERT: the loop runs over `migrations` but also indexes `frozen`, so going on
  // with more migrations than rows would read past the table's end. It also makes a migration
  // added without a row fail here.
  ASSERT_EQ(migrations.size(), std::size(frozen));
  for (std::size_t i = 0; i < migrations.size(); ++i) {
    // Names the version in a failure message, since the loop's index is one lower.
    SCOPED_TRACE(migrations[i].version);
    EXPECT_EQ(migrations[i].version, frozen[i].version);
    // The digest covers the raw bytes, so even a changed space, comment or line ending in a
    // migration fails here. hex() returns a std::string, which makes this a comparison of contents
    // and not of pointers.
    EXPECT_EQ(hex(migration_checksum(migrations[i].sql)), frozen[i].sha384);
  }
}

// Samples a few descriptions by position. Versions start at 1, so index 13 is version 14;
// appending a migration leaves these positions valid.
TEST(CompiledMigrationsTest, DescriptionsComeFromTheFileNames) {
  const std::span<const Migration> migrations = compiled_migrations();
  // The count is written out and must rise with each new migration. As an ASSERT it also guards
  // the fixed indexes below, the highest of which is 34.
  ASSERT_EQ(migrations.size(), 35u);
  EXPECT_EQ(migrations[0].description, "initial");
  EXPECT_EQ(migrations[13].description, "bump new card cap");
  // The comparison is exact, so the hyphen and the dots in this description have to come through
  // unchanged, as do its spaces.
  EXPECT_EQ(migrations[32].description, "clear legacy-media.talmo.invalid links");
  EXPECT_EQ(migrations[33].description, "sync account confirmation");
  // The last entry, at the count minus one.
  EXPECT_EQ(migrations[34].description, "cards lacking phonetics index");
}

}  // namespace
}  // namespace talmo::db
