// The XLSX template of the vocabulary import: a header row (word, meaning, example, in bold) and
// two sample rows on one sheet. Thread-safe.
#pragma once

#include <cstdint>
#include <vector>

#include "error/result.h"

namespace talmo::import {

// Returns the bytes of the template workbook. Fails with Xlsx carrying the writer's message, or
// Io when its temporary file cannot be made. Writes nothing that outlives the call.
Result<std::vector<std::uint8_t>> build_vocab_template_xlsx();

}  // namespace talmo::import
