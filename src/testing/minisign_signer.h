// MinisignSigner: a fresh minisign key pair made by the minisign program in a temporary folder,
// and signatures it makes over given bytes, so tests check real minisign output.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "testing/temp_dir.h"

namespace talmo::testing {

class MinisignSigner {
 public:
  MinisignSigner() {
    run("minisign -G -W -p " + quoted(dir_.path() / "key.pub") + " -s " +
        quoted(dir_.path() / "key.sec"));
  }

  // The public key file's text (comment line and key line).
  std::string public_key() const { return read(dir_.path() / "key.pub"); }

  // The .minisig text over `data`; `legacy` makes the old "Ed" form instead of the prehashed one.
  std::string sign(const std::string& data, const std::string& trusted_comment,
                   bool legacy = false) const {
    const auto file = dir_.path() / "package";
    std::ofstream(file, std::ios::binary) << data;
    run("minisign -S" + std::string(legacy ? " -l" : "") + " -s " +
        quoted(dir_.path() / "key.sec") + " -t " + quoted(trusted_comment) + " -m " + quoted(file) +
        " -x " + quoted(dir_.path() / "package.minisig"));
    return read(dir_.path() / "package.minisig");
  }

 private:
  static std::string quoted(const std::filesystem::path& text) {
    std::string quoted = "'";
    for (const char c : text.string())
      quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
  }
  static void run(const std::string& command) {
    ASSERT_EQ(std::system((command + " >/dev/null 2>&1 </dev/null").c_str()), 0) << command;
  }
  static std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TempDir dir_;
};

}  // namespace talmo::testing
