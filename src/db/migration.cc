#include "db/migration.h"

#include <openssl/evp.h>

namespace talmo::db {

MigrationChecksum migration_checksum(std::string_view sql) {
  MigrationChecksum digest{};
  // SHA-384 over an in-memory buffer cannot fail short of memory exhaustion.
  EVP_Digest(sql.data(), sql.size(), digest.data(), nullptr, EVP_sha384(), nullptr);
  return digest;
}

}  // namespace talmo::db
