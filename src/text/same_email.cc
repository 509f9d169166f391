/*
 * Folds both sides and compares the resulting bytes, with no trimming.
 */
#include "text/same_email.h"

#include "text/fold_case.h"

namespace talmo::text {

bool same_email(std::string_view a, std::string_view b) { return fold_case(a) == fold_case(b); }

}  // namespace talmo::text
