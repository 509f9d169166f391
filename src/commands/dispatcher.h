// Dispatcher: routes every command call of either window to its handler. Three commands are
// answered inside the call, and the commands that change a window (click-through, the overlay's
// view and shape, the native pet) start inside it, so their changes are queued in call order and
// applied at most once a frame, the last call of each kind winning (WindowChanges); every other one
// runs as its own task, those that wait on a web service on the network runtime and the rest on the
// local one, so a slow service never holds a thread a local command needs. Replies arrive in
// completion order. A handler that needs the UI thread posts its job there and the reply comes from
// that job: no worker ever waits for the UI thread. A dispatcher made held keeps the calls it
// accepts, in order, until open() (the program's start-up opens it once the states its commands
// read exist); nothing waits meanwhile. Thread-safe: dispatch() and open() may be called from any
// thread.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "commands/args.h"
#include "commands/managed_states.h"
#include "commands/reply.h"
#include "commands/window_changes.h"
#include "host/app_handle.h"
#include "runtime/runtime.h"

namespace talmo::commands {

// What a handler gets: its arguments (states included), the application handle, the runtime and
// the call's responder.
struct CommandContext {
  ArgReader& args;
  host::AppHandle& app;
  runtime::Runtime& runtime;
  // For a handler that answers later: it returns Reply::later() and calls this exactly once.
  Responder respond;
  // The label of the calling window; empty when the call came from elsewhere.
  std::string_view window = {};
  // The command's name and the queue of window changes its job may join.
  std::string_view command = {};
  WindowChanges* window_changes = nullptr;

  // Queues `job` on the UI thread and replies with its outcome from there; returns Reply::later()
  // for the handler to return. Nothing is sent when the program ends before the job runs.
  Reply on_ui_thread(std::function<Reply()> job);

  // As on_ui_thread, but `job` is the latest change of this command from this window: it replaces
  // one of them still waiting, and runs with the window changes of its frame (WindowChanges).
  Reply latest_on_ui_thread(std::function<Reply()> job);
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
  Json args;  // a discarded value (a failed parse) is rejected as unreadable
  // Receives the one reply; called on a runtime thread, on the UI thread or inside dispatch().
  Responder reply;
  std::string window = {};     // the calling window's label
  bool args_too_deep = false;  // `args` is discarded because its text nested past the bound
};

// A call whose arguments are the page's JSON text: a text that is not JSON, or nests deeper than
// the bound, gives discarded arguments, which the dispatcher rejects naming which it was.
Call call_from_text(std::string name, std::string_view args_text, Responder reply,
                    std::string window);

enum class Admission { kOpen, kHeld };

class Dispatcher {
 public:
  Dispatcher(std::vector<Command> commands, const ManagedStates& states, host::AppHandle& app,
             runtime::Runtime& runtime, runtime::Runtime& network_runtime,
             Admission admission = Admission::kOpen);
  // One runtime for every command.
  Dispatcher(std::vector<Command> commands, const ManagedStates& states, host::AppHandle& app,
             runtime::Runtime& runtime, Admission admission = Admission::kOpen)
      : Dispatcher(std::move(commands), states, app, runtime, runtime, admission) {}

  // False when the name is none of the commands: the caller then rejects the call with
  // not_found_text(). Otherwise the reply is (or will be) sent through `call.reply`.
  bool dispatch(Call call);

  // Starts the held calls in arrival order and every later call at once. Repeating it does nothing.
  void open();

  static std::string not_found_text(std::string_view name);

 private:
  struct HeldCall {
    const Command* command;
    Call call;
  };

  void start(const Command& command, Call call);
  void run(const Command& command, const Call& call, runtime::Runtime& runtime);

  const std::vector<Command> commands_;
  const ManagedStates& states_;
  host::AppHandle& app_;
  runtime::Runtime& runtime_;
  runtime::Runtime& network_runtime_;
  const std::shared_ptr<WindowChanges> window_changes_;
  std::mutex mu_;
  bool open_;                   // guarded by mu_
  std::vector<HeldCall> held_;  // guarded by mu_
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
