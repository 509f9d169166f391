// Turns a stored worksheet cell value into the text the import uses. Shared strings are looked up
// elsewhere; everything else is decided by the cell's type attribute. Pure, thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "error/result.h"

namespace talmo::import {

// Returns the text of a cell with type attribute `type` ("" when absent) and stored value `value`:
// numbers (dates included, as their serial number) in their shortest round-trip decimal form
// without exponent, booleans as true or false, error cells as their code, texts as stored. Fails
// with Xlsx for a number or boolean that cannot be read. Not for shared strings ("s").
Result<std::string> cell_value_text(std::string_view type, std::string_view value);

// Returns the shortest decimal text that reads back as `number`, never in exponent notation and
// without a fraction for whole numbers (1 -> "1", 0.0000001 -> "0.0000001").
std::string format_cell_number(double number);

}  // namespace talmo::import
