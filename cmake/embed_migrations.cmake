# Writes a C++ source that holds every migrations/NNNN_<description>.sql byte for byte, so the
# program never reads migrations from disk and their checksums cover exactly what runs.
# Usage: cmake -DMIGRATIONS_DIR=<dir> -DOUTPUT=<file.cc> -P embed_migrations.cmake
file(GLOB migration_files RELATIVE "${MIGRATIONS_DIR}" "${MIGRATIONS_DIR}/*.sql")
list(SORT migration_files)

set(arrays "")
set(entries "")
foreach(name IN LISTS migration_files)
  if(NOT name MATCHES "^([0-9]+)_(.+)\\.sql$")
    message(FATAL_ERROR "migration file name is not NNNN_<description>.sql: ${name}")
  endif()
  math(EXPR version "${CMAKE_MATCH_1}")
  string(REPLACE "_" " " description "${CMAKE_MATCH_2}")
  file(READ "${MIGRATIONS_DIR}/${name}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "constexpr char kText${version}[] = {${bytes}};\n")
  string(APPEND entries "      {${version}, \"${description}\", {kText${version}, sizeof kText${version}}},\n")
endforeach()

set(content "// Generated from the files in migrations/ by cmake/embed_migrations.cmake. Do not edit.
#include \"db/migration.h\"

namespace talmo::db {
namespace {

${arrays}
}  // namespace

std::span<const Migration> compiled_migrations() {
  static constexpr Migration kMigrations[] = {
${entries}  };
  return kMigrations;
}

}  // namespace talmo::db
")

file(WRITE "${OUTPUT}" "${content}")
