// run: the program's life from logging set-up to the end of the event loop.
#pragma once

#include <string>
#include <variant>

namespace talmo::shell {

struct StartFailure {
  std::string text;
};

// The event loop's exit status, or why start-up stopped before the loop could run. A second
// launch hands over to the running copy and answers 0 at once.
std::variant<int, StartFailure> run(int argc, char** argv);

}  // namespace talmo::shell
