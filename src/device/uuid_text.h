// UUIDs in their text form: 36 characters, lower-case hexadecimal, hyphens after the 4th, 6th,
// 8th and 10th byte. Safe from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace talmo::device {

using UuidBytes = std::array<std::uint8_t, 16>;

// The text form of `bytes`, unchanged.
std::string uuid_text(const UuidBytes& bytes);

// A new random (version 4) UUID in text form, from the system's random source.
std::string random_uuid_text();

}  // namespace talmo::device
