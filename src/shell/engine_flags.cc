#include "shell/engine_flags.h"

#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <sstream>
#include <string_view>

namespace talmo::shell {
namespace {

constexpr char kVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

// A 1 MiB young generation per page: the pages allocate little, and V8's default let each
// renderer's heap grow 4-8 MiB larger before its first collection.
constexpr std::array<std::string_view, 1> kProgramSwitches = {"--js-flags=--max-semi-space-size=1"};

std::string_view switch_name(std::string_view word) { return word.substr(0, word.find('=')); }

bool names_switch(std::string_view flags, std::string_view name) {
  std::istringstream words{std::string(flags)};
  for (std::string word; words >> word;) {
    if (switch_name(word) == name) return true;
  }
  return false;
}

}  // namespace

std::string with_engine_flags(std::string_view user_flags) {
  std::string flags(user_flags);
  for (const std::string_view program_switch : kProgramSwitches) {
    if (names_switch(user_flags, switch_name(program_switch))) continue;
    if (!flags.empty()) flags += ' ';
    flags += program_switch;
  }
  return flags;
}

void apply_engine_flags() {
  const QByteArray current = qgetenv(kVariable);
  const std::string flags = with_engine_flags(std::string_view(current.data(), current.size()));
  qputenv(kVariable, QByteArray::fromStdString(flags));
}

}  // namespace talmo::shell
