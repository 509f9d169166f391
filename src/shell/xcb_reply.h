#pragma once

#include <cstdlib>
#include <memory>

namespace talmo::shell {

// xcb hands replies over as malloc'd memory the caller frees.
struct FreeXcbReply {
  void operator()(void* reply) const { std::free(reply); }
};

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, FreeXcbReply>;

}  // namespace talmo::shell
