/*
 * Signs packages through two suite-wide signers and feeds the results to parse_public_key and
 * verify_signature, first intact and then damaged. One signer plays the trusted key and the other
 * a stranger whose signatures are well formed but must be refused. The helpers damage the
 * signature text one piece at a time, so a failing case points to a single check. Refusals are
 * recognised by a fragment of the error message, which ties these tests to the wording of
 * verify_signature's errors.
 */
#include "update/minisign.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <memory>

#include "testing/minisign_signer.h"

namespace talmo::update {
namespace {

// The span only borrows the string's bytes, so the string has to outlive every use of the result.
std::span<const unsigned char> bytes_of(const std::string& text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

std::string base64(const std::string& text) {
  // The length macro counts the terminating NUL that sodium_bin2base64 writes. Three input bytes
  // need 4 characters plus the NUL, so the buffer starts at 5 and pop_back leaves 4.
  std::string encoded(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(encoded.data(), encoded.size(), bytes_of(text).data(), text.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  encoded.pop_back();  // the terminating NUL
  return encoded;
}

// Changes the first occurrence only. `from` must be present: otherwise find gives npos and replace
// throws std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// Lines count from zero, and the emptied line keeps its newline so the later lines hold their
// positions. For "a\nb\nc\n" and index 1, start becomes 2 and the result is "a\n" followed by
// "\nc\n".
std::string with_line_emptied(const std::string& text, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = text.find('\n', start) + 1;
  return text.substr(0, start) + text.substr(text.find('\n', start));
}

class MinisignTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    signer_ = std::make_unique<testing::MinisignSigner>();
    other_signer_ = std::make_unique<testing::MinisignSigner>();
  }
  static void TearDownTestSuite() {
    signer_.reset();
    other_signer_.reset();
  }
  static PublicKey key(const testing::MinisignSigner& signer) {
    auto parsed = parse_public_key(signer.public_key());
    EXPECT_TRUE(parsed.ok());
    return *parsed;
  }

  // Static because SetUpTestSuite runs before the first test object exists; the tests share both
  // signers and only sign with them.
  static inline std::unique_ptr<testing::MinisignSigner> signer_;
  static inline std::unique_ptr<testing::MinisignSigner> other_signer_;
};

TEST_F(MinisignTest, AcceptsBothFormsAsPlainOrBase64TextAndReturnsTheTrustedComment) {
  // The zero bytes and the multi-byte text would expose code that measures the package as a C
  // string or changes its encoding.
  const std::string package = "ELF\x01\x02 Bản cập nhật ✓" + std::string(5000, '\0');
  for (const bool legacy : {false, true}) {
    SCOPED_TRACE(legacy ? "legacy" : "prehashed");
    const std::string signature = signer_->sign(package, "timestamp:1 file:talmo ✓", legacy);
    // The same signature goes in twice, as the file's text and as that text in base64, and both
    // must give back the same comment.
    for (const auto& form : {signature, base64(signature)}) {
      const auto comment = verify_signature(key(*signer_), form, bytes_of(package));
      ASSERT_TRUE(comment.ok()) << comment.error().message();
      EXPECT_EQ(*comment, "timestamp:1 file:talmo ✓");
    }
  }
}

TEST_F(MinisignTest, RefusesEveryAlteration) {
  const std::string package = "the real package";
  for (const bool legacy : {false, true}) {
    const std::string signature = signer_->sign(package, "file:talmo", legacy);
    const std::string foreign = other_signer_->sign(package, "file:talmo", legacy);
    struct Case {
      const char* name;
      PublicKey key;
      std::string signature;
      std::string package;
      const char* error;
    };
    const Case cases[] = {
        {"signed with another key", key(*signer_), foreign, package, "different key"},
        {"checked with another key", key(*other_signer_), signature, package, "different key"},
        {"tampered package", key(*signer_), signature, "the real packagf", "does not match"},
        {"truncated package", key(*signer_), signature, "the real", "does not match"},
        {"tampered trusted comment", key(*signer_), replaced(signature, "file:talmo", "file:evil"),
         package, "trusted comment"},
        {"dropped trusted comment line", key(*signer_),
         replaced(signature, "trusted comment: file:talmo\n", ""), package, "not a minisign"},
        {"not a signature", key(*signer_), "hello", package, "not a minisign"},
        {"empty", key(*signer_), "", package, "not a minisign"},
        {"empty signature line", key(*signer_), with_line_emptied(signature, 1), package,
         "not a minisign"},
        {"empty global signature line", key(*signer_), with_line_emptied(signature, 3), package,
         "not a minisign"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (legacy ? " (legacy)" : ""));
      const auto result = verify_signature(c.key, c.signature, bytes_of(c.package));
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error().kind(), ErrorKind::kUpdateError);
      EXPECT_NE(result.error().message().find(c.error), std::string::npos)
          << result.error().message();
    }
  }
}

TEST_F(MinisignTest, RefusesASignatureWhoseKeyIdWasMadeToMatch) {
  // Another key's signature relabelled with the trusted key's id must still fail on the maths.
  const std::string package = "pkg";
  const std::string foreign = other_signer_->sign(package, "c");
  const auto ours = key(*signer_);
  const auto line_start = foreign.find('\n') + 1;
  const auto line_end = foreign.find('\n', line_start);
  // 200 is only room to spare: a minisign signature line decodes to 2 + 8 + 64 = 74 bytes, and
  // `length` receives the real count.
  std::vector<unsigned char> body(200);
  std::size_t length = 0;
  // With no ignored characters and no end pointer, libsodium fails unless the whole line is valid
  // base64, so a wrongly cut line stops the test here.
  ASSERT_EQ(sodium_base642bin(body.data(), body.size(), foreign.data() + line_start,
                              line_end - line_start, nullptr, &length, nullptr,
                              sodium_base64_VARIANT_ORIGINAL),
            0);
  // The key id follows the two algorithm bytes, hence the offset of 2. The 64 signature bytes
  // after it stay the stranger's.
  std::copy(ours.key_id.begin(), ours.key_id.end(), body.begin() + 2);
  const std::string relabelled =
      foreign.substr(0, line_start) +
      base64(std::string(body.begin(), body.begin() + static_cast<long>(length))) +
      foreign.substr(line_end);
  const auto result = verify_signature(ours, relabelled, bytes_of(package));
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().message().find("does not match"), std::string::npos);
}

TEST(MinisignKeyTest, ReadsTheKeyLineOrTheWholeFileAndRefusesOtherText) {
  const testing::MinisignSigner signer;
  const std::string file = signer.public_key();
  const std::string line = file.substr(file.find('\n') + 1);
  EXPECT_TRUE(parse_public_key(file).ok());
  EXPECT_TRUE(parse_public_key(line).ok());
  // In turn: no text, base64 too short for a key, a comment with no key line after it, and
  // characters outside the base64 alphabet.
  for (const std::string bad : {"", "RWQ", "untrusted comment: x\n", "not base64 !!"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parse_public_key(bad).ok());
  }
}

}  // namespace
}  // namespace talmo::update
