/*
 * Builds a real database file, overwrites one page of it on disk, and checks that the damage is
 * found and that a pool told to stop writing leaves the file byte for byte as it was. The damage
 * is done between pools, when the tests hold no connection to the file.
 */
#include "db/integrity.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "testing/temp_dir.h"

namespace talmo::db {
namespace {

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class IntegrityTest : public ::testing::Test {
 protected:
  // A file of a few hundred pages, closed (its log copied back in).
  IntegrityTest() {
    // Both are locals, with the lease declared last, so it goes back before the pool closes at the
    // end of the constructor.
    const auto pool = DbPool::create(path_);
    auto connection = pool->acquire();
    EXPECT_TRUE(connection);
    EXPECT_TRUE(
        (*connection)
            ->execute(
                "CREATE TABLE filler(x BLOB); "
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                "INSERT INTO filler SELECT randomblob(1000) FROM n;"));
  }

  // Overwrites one interior page with noise, as a failing disk would.
  void garble_page(int page) const {
    // Opening for both reading and writing keeps the contents; out alone would empty the file.
    std::fstream file(path_, std::ios::binary | std::ios::in | std::ios::out);
    // Pages count from 1, so page 40 starts at byte 39 * 4096 = 159744.
    file.seekp(static_cast<std::streamoff>(page - 1) * 4096);
    const std::string noise(4096, '\x5A');
    file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
  }

  testing::TempDir dir_;
  // Initialised from dir_, which therefore has to be declared first.
  const std::filesystem::path path_ = dir_.path() / "talmo.db";
};

TEST_F(IntegrityTest, FindsNothingInASoundFileAndTheGarbledPageInADamagedOne) {
  {
    const auto pool = DbPool::create(path_);
    const auto damage = find_damage(*pool);
    ASSERT_TRUE(damage) << damage.error().message();
    EXPECT_FALSE(*damage) << **damage;
  }
  garble_page(40);
  const auto pool = DbPool::create(path_);
  const auto damage = find_damage(*pool);
  ASSERT_TRUE(damage) << damage.error().message();
  ASSERT_TRUE(*damage);
  EXPECT_FALSE(damage->value().empty());
}

TEST_F(IntegrityTest, ADamagedFileIsReadButNeverWrittenAgain) {
  garble_page(40);
  const std::string garbled = file_bytes(path_);
  {
    const auto pool = DbPool::create(path_);
    std::optional<PooledConnection> lent(pool->acquire().value());  // out while the check runs
    EXPECT_TRUE(stop_writing_if_damaged(*pool));
    lent.reset();

    std::vector<PooledConnection> leases;  // the one back from its lease, the checker's, a new one
    // All three leases are held at once, so each is a different connection.
    for (int i = 0; i < 3; ++i) leases.push_back(pool->acquire().value());
    for (PooledConnection& lease : leases) {
      const Status write = lease->execute("INSERT INTO filler VALUES (x'00')");
      ASSERT_FALSE(write);
      EXPECT_NE(write.error().message().find("readonly"), std::string::npos)
          << write.error().message();
      // The schema table starts on page 1, so this read stays clear of the garbled page 40.
      Result<Statement> read = lease->prepare("SELECT count(*) FROM sqlite_schema");
      ASSERT_TRUE(read);
      EXPECT_TRUE(read->step());
    }
  }
  // Read after the pool has closed, so a write made while closing would show as well.
  EXPECT_EQ(file_bytes(path_), garbled);
}

}  // namespace
}  // namespace talmo::db
