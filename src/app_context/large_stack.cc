/*
 * Runs a caller's function on a new POSIX thread with a chosen stack size and joins it before
 * returning, so the thread can borrow the function by pointer.
 */
#include "app_context/large_stack.h"

#include <pthread.h>

namespace talmo::app_context {
namespace {

void* trampoline(void* argument) {
  (*static_cast<const std::function<void()>*>(argument))();
  return nullptr;
}

}  // namespace

bool run_on_large_stack(std::size_t stack_bytes, const std::function<void()>& work) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_t thread;
  const bool started = pthread_attr_setstacksize(&attributes, stack_bytes) == 0 &&
                       pthread_create(&thread, &attributes, &trampoline,
                                      const_cast<std::function<void()>*>(&work)) == 0;
  // The attributes are needed only until pthread_create returns, so both outcomes free them here.
  pthread_attr_destroy(&attributes);
  if (!started) return false;
  pthread_join(thread, nullptr);
  return true;
}

}  // namespace talmo::app_context
