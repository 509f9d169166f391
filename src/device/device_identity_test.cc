/*
 * Checks the machine id's hash on its own, then read_machine_guid on real files in a temporary
 * folder. Each row lays out a machine-id file, a kept identity and a session answer, and states
 * which of three sources must supply the result. The file is then compared with what is expected,
 * and a second call must repeat the answer. The last test blocks first the folder and then the
 * file to provoke both errors.
 */
#include "device/device_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "device/machine_id.h"
#include "files/read_file.h"
#include "testing/temp_dir.h"
#include "text/trim.h"

namespace talmo::device {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMachineId = "3d1219c7c4c5404aaa1f6d2a48adfda4";
constexpr const char* kIdentifier = "app.talmo.desktop";
// SHA-256("app.talmo.desktop:3d12...") marked as version 8, worked out independently.
constexpr const char* kHashedIdentity = "d203d72d-22af-8c23-aaa4-5111973b12f0";

// The third group must begin with 4 and the fourth with 8, 9, a or b, the form of a version 4 UUID
// in lower case. kHashedIdentity has an 8 in the first of these places, so it cannot pass for a
// random one.
bool is_random_uuid_text(const std::string& text) {
  static const std::regex kForm(
      "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  return std::regex_match(text, kForm);
}

TEST(HashedMachineIdentity, HashesOnlyAUsableMachineId) {
  struct Row {
    const char* name;
    std::string content;
    std::optional<std::string> identity;
  };
  // The first two rows differ in case and surrounding blanks but share one hash, so the id has to
  // be normalised before hashing.
  const Row rows[] = {
      {"as systemd writes it", std::string(kMachineId) + "\n", kHashedIdentity},
      {"upper case and blanks", "  3D1219C7C4C5404AAA1F6D2A48ADFDA4 \r\n", kHashedIdentity},
      {"empty, as in some containers", "", std::nullopt},
      {"not yet initialised", "uninitialized\n", std::nullopt},
      {"one digit short", std::string(kMachineId).substr(1), std::nullopt},
      {"not hexadecimal", "3d1219c7c4c5404aaa1f6d2a48adfdaz", std::nullopt},
      {"all zero", std::string(32, '0'), std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(hashed_machine_identity(row.content, kIdentifier), row.identity);
  }
  // The same machine id gives another identity under another application identifier.
  EXPECT_EQ(hashed_machine_identity(kMachineId, "other.app"),
            "1a68bd78-2e52-880e-97fb-cfddd9286df5");
}

class ReadMachineGuidTest : public ::testing::Test {
 protected:
  void write(const fs::path& path, std::string_view content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  std::optional<std::string> stored() const {
    return *files::read_file_if_exists(app_data_ / "device-id");
  }

  // Declared first because app_data_ and sources_ are initialised from its path, in order of
  // declaration.
  testing::TempDir dir_;
  const fs::path app_data_ = dir_.path() / "data" / "app.talmo.desktop";
  DeviceIdentitySources sources_{dir_.path() / "machine-id", kIdentifier};
};

TEST_F(ReadMachineGuidTest, EachProfileKeepsAnIdentityOfItsOwn) {
  enum class Answer { kFile, kMachine, kRandom };
  struct Row {
    const char* name;
    std::optional<std::string> machine_id;
    std::optional<std::string> file;
    std::optional<bool> holds_session;  // nothing: must not be asked
    Answer answer;
  };
  const std::string machine_id = std::string(kMachineId) + "\n";
  // The third row is exactly 12 bytes once trimmed, the least that is kept. The invalid text is 12
  // bytes too, so its length alone would not reject it.
  const Row rows[] = {
      {"its own, beside a usable machine id", machine_id, "6a1b2c3d-1111-4222-8333-444455556666",
       std::nullopt, Answer::kFile},
      {"its own with a line end", std::nullopt, "6a1b2c3d-1111-4222-8333-444455556666\n",
       std::nullopt, Answer::kFile},
      {"twelve bytes kept", "uninitialized", " abcdefghijkl ", std::nullopt, Answer::kFile},
      {"signed in under the machine's", machine_id, std::nullopt, true, Answer::kMachine},
      {"not signed in, on a machine with an id", machine_id, std::nullopt, false, Answer::kRandom},
      {"signed in, no usable machine id", "uninitialized", std::nullopt, true, Answer::kRandom},
      {"missing file", std::nullopt, std::nullopt, false, Answer::kRandom},
      {"too short", std::nullopt, "abc", false, Answer::kRandom},
      {"not valid text", std::nullopt, "\xFF\xFE\xFD\xFC\xFB\xFA\xF9\xF8\xF7\xF6\xF5\xF4", false,
       Answer::kRandom},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts without the folder, so read_machine_guid has to create it with its parents
    // when no kept file is laid out.
    fs::remove_all(dir_.path());
    if (row.machine_id) write(sources_.machine_id_file, *row.machine_id);
    if (row.file) write(app_data_ / "device-id", *row.file);
    sources_.holds_session = [&] {
      EXPECT_TRUE(row.holds_session.has_value()) << "asked although the profile has its own";
      return row.holds_session.value_or(false);
    };

    const Result<std::string> identity = read_machine_guid(app_data_, sources_);
    ASSERT_TRUE(identity.ok()) << identity.error().message();
    switch (row.answer) {
      case Answer::kFile:
        EXPECT_EQ(*identity, std::string(text::trim_white_space(*row.file)));
        // The kept file stays as it was, blanks and line end included; only the returned text is
        // trimmed.
        EXPECT_EQ(stored(), row.file);
        break;
      case Answer::kMachine:
        EXPECT_EQ(*identity, kHashedIdentity);
        EXPECT_EQ(stored(), *identity);
        break;
      case Answer::kRandom:
        EXPECT_TRUE(is_random_uuid_text(*identity)) << *identity;
        EXPECT_EQ(stored(), *identity);
        break;
    }
    // The session answer is now yes for every row, yet the kept identity must win over the
    // machine's.
    sources_.holds_session = [] { return true; };
    EXPECT_EQ(read_machine_guid(app_data_, sources_).value(), *identity);  // stable
  }
}

TEST_F(ReadMachineGuidTest, FailsWithIoWhenTheIdentityCannotBeKept) {
  // A regular file cannot be a parent folder, so creating the path below it fails.
  write(dir_.path() / "blocked", "a file where the folder should be");
  const Result<std::string> no_folder =
      read_machine_guid(dir_.path() / "blocked" / "app", sources_);
  ASSERT_FALSE(no_folder.ok());
  EXPECT_EQ(no_folder.error().code(), "IoError");

  // A folder that is not empty stands at the file's own path, so this time the application folder
  // is there and the write fails.
  fs::create_directories(app_data_ / "device-id" / "in-the-way");
  const Result<std::string> no_file = read_machine_guid(app_data_, sources_);
  ASSERT_FALSE(no_file.ok());
  EXPECT_EQ(no_file.error().code(), "IoError");
}

}  // namespace
}  // namespace talmo::device
