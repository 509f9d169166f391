/*
 * Writes a command's reply as JSON text, turning a write failure into a rejection.
 */
#include "commands/reply.h"

namespace talmo::commands {

WireReply to_wire(const Reply& reply) {
  try {
    return {reply.ok, reply.value.dump()};
  } catch (const Json::exception& error) {
    // The replace handler keeps this second dump from throwing over invalid UTF-8 in the message.
    return {false,
            Json(std::string(error.what())).dump(-1, ' ', false, Json::error_handler_t::replace)};
  }
}

}  // namespace talmo::commands
