// Dispatcher: routes every command call of either window to its handler. Three commands are
// answered inside the call; every other one runs as its own task on the runtime, and replies
// arrive in completion order. Thread-safe: dispatch() may be called from any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/args.h"
#include "commands/managed_states.h"
#include "commands/reply.h"
#include "host/app_handle.h"
#include "runtime/runtime.h"

namespace talmo::commands {

// What a handler gets: its arguments (states included) and the application handle.
struct CommandContext {
  ArgReader& args;
  host::AppHandle& app;
};

// A handler reads every parameter first, returns the reader's rejection when one failed, then
// runs and answers.
using Handler = std::function<Reply(CommandContext&)>;

struct Command {
  std::string_view name;  // one of kCommandNames
  Handler handler;
};

struct Call {
  std::string name;
  Json args;
  // Receives the one reply; called on a runtime thread or inside dispatch().
  std::function<void(Reply)> reply;
};

class Dispatcher {
 public:
  Dispatcher(std::vector<Command> commands, const ManagedStates& states, host::AppHandle& app,
             runtime::Runtime& runtime);

  // False when the name is none of the commands: the caller then rejects the call with
  // not_found_text(). Otherwise the reply is (or will be) sent through `call.reply`.
  bool dispatch(Call call);

  static std::string not_found_text(std::string_view name);

 private:
  Reply run(const Command& command, const Json& args);

  const std::vector<Command> commands_;
  const ManagedStates& states_;
  host::AppHandle& app_;
  runtime::Runtime& runtime_;
};

// Reads nothing and answers `body`'s result: for commands without parameters.
template <typename Body>
Handler without_args(Body body) {
  return [body](CommandContext& context) {
    if (context.args.failed()) return Reply::rejection(context.args.rejection());
    return reply_with(body());
  };
}

}  // namespace talmo::commands
