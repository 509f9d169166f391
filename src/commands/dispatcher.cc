#include "commands/dispatcher.h"

#include <algorithm>

#include "commands/command_names.h"

namespace talmo::commands {
namespace {

// Answered inside the call: each is one short read.
constexpr std::array<std::string_view, 3> kInlineCommands = {"get_device_id", "get_auth_status",
                                                             "get_sync_status"};

}  // namespace

Dispatcher::Dispatcher(std::vector<Command> commands, const ManagedStates& states,
                       host::AppHandle& app, runtime::Runtime& runtime)
    : commands_(std::move(commands)), states_(states), app_(app), runtime_(runtime) {}

std::string Dispatcher::not_found_text(std::string_view name) {
  return "Command " + std::string(name) + " not found";
}

Reply Dispatcher::run(const Command& command, const Json& args) {
  ArgReader reader(command.name, args, states_);
  CommandContext context{reader, app_};
  Reply reply = command.handler(context);
  if (reader.failed()) return Reply::rejection(reader.rejection());
  return reply;
}

bool Dispatcher::dispatch(Call call) {
  const auto command = std::find_if(commands_.begin(), commands_.end(),
                                    [&](const Command& c) { return c.name == call.name; });
  if (command == commands_.end()) return false;
  const bool answered_inline = std::find(kInlineCommands.begin(), kInlineCommands.end(),
                                         command->name) != kInlineCommands.end();
  if (answered_inline) {
    call.reply(run(*command, call.args));
    return true;
  }
  runtime_.spawn([this, command = &*command, call = std::move(call)] {
    call.reply(run(*command, call.args));
  });
  return true;
}

}  // namespace talmo::commands
