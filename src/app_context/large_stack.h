// Runs one function on a fresh thread with a given stack size and waits for it.
#pragma once

#include <cstddef>
#include <functional>

namespace talmo::app_context {

inline constexpr std::size_t kContextStackBytes = 8 * 1024 * 1024;

// False when the thread could not be created; `work` has then not run.
bool run_on_large_stack(std::size_t stack_bytes, const std::function<void()>& work);

}  // namespace talmo::app_context
