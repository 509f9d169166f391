// The machine's part of the device identity: the systemd machine id, never sent as it is (it is
// meant to stay on the machine) but as an application-specific hash in UUID text form. Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talmo::device {

// Returns the identity for a machine-id file holding `content`, or nothing when the content is
// not a usable machine id (after trimming white space: 32 hexadecimal digits, not all zero). The
// identity is SHA-256 over `identifier`, ":" and the lower-case id, its first 16 bytes marked as a
// version 8 (custom) UUID, in UUID text form; so each application gets its own unlinkable value.
std::optional<std::string> hashed_machine_identity(std::string_view content,
                                                   std::string_view identifier);

}  // namespace talmo::device
