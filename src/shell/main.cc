#include <cstdio>
#include <variant>

#include "shell/run.h"

int main(int argc, char** argv) {
  const auto outcome = talmo::shell::run(argc, argv);
  if (const auto* failure = std::get_if<talmo::shell::StartFailure>(&outcome)) {
    std::fprintf(stderr, "fatal: %s\n", failure->text.c_str());
    return 1;
  }
  return std::get<int>(outcome);
}
