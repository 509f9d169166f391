#include <cstdio>
#include <variant>

#include "shell/restart.h"
#include "shell/run.h"

int main(int argc, char** argv) {
  const auto outcome = talmo::shell::run(argc, argv);
  if (const auto* failure = std::get_if<talmo::shell::StartFailure>(&outcome)) {
    std::fprintf(stderr, "fatal: %s\n", failure->text.c_str());
    return 1;
  }
  // An installed update ends the loop like Quit; the new program starts once this one is down.
  if (!talmo::shell::exec_requested_restart(argv)) return 1;
  return std::get<int>(outcome);
}
