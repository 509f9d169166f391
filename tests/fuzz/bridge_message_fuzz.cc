// A page's command call as the bridge reads it: the arguments' JSON text, then each kind of
// parameter a handler reads from it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "commands/args.h"
#include "commands/managed_states.h"
#include "text/bounded_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto args = talmo::text::parse_bounded_json(text);
  if (!args) return 0;
  const talmo::commands::ManagedStates states;
  talmo::commands::ArgReader reader("update_vocab", *args, states);
  (void)reader.i64("cardId");
  (void)reader.u8("rating");
  (void)reader.boolean("passthrough");
  (void)reader.text("word");
  (void)reader.optional_text("example");
  (void)reader.optional_i64("deckId");
  (void)reader.bytes("bytes");
  (void)reader.i64_list("cardIds");
  (void)reader.record("settings");
  (void)reader.optional_value("payload");
  // A copy and a write of the whole value, as a reply or an event would make.
  const talmo::Json copy = *args;
  (void)copy.dump(-1, ' ', false, talmo::Json::error_handler_t::replace);
  return 0;
}
