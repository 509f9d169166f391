// The schema migrations compiled into the program, and the checksum that pins each one's text.
// Pure data and pure functions; thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace talmo::db {

struct Migration {
  std::int64_t version;
  std::string_view description;
  std::string_view sql;  // exactly the bytes of migrations/NNNN_<description>.sql
};

using MigrationChecksum = std::array<std::uint8_t, 48>;

// Every migration of the program, in ascending version order (1 to 34). Generated at build time
// from the files in migrations/.
std::span<const Migration> compiled_migrations();

// SHA-384 of the migration's text as stored in the program.
MigrationChecksum migration_checksum(std::string_view sql);

}  // namespace talmo::db
