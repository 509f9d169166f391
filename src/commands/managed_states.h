// ManagedStates: shared states registered once at setup and handed to commands by type.
// Thread-safe.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

namespace talmo::commands {

class ManagedStates {
 public:
  // Registers `value` as the state of type T; a second registration of T keeps the first.
  template <typename T>
  void manage(std::shared_ptr<T> value) {
    std::lock_guard lock(mu_);
    states_.try_emplace(std::type_index(typeid(T)), std::move(value));
  }

  // The state of type T, or null when none is registered.
  template <typename T>
  std::shared_ptr<T> get() const {
    std::lock_guard lock(mu_);
    const auto found = states_.find(std::type_index(typeid(T)));
    return found == states_.end() ? nullptr : std::static_pointer_cast<T>(found->second);
  }

 private:
  mutable std::mutex mu_;
  std::map<std::type_index, std::shared_ptr<void>> states_;  // guarded by mu_
};

}  // namespace talmo::commands
