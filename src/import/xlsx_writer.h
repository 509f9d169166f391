// Builds an XLSX workbook with libxlsxwriter and returns its bytes. The library writes only to a
// file, so the workbook passes through a private temporary folder that is removed afterwards.
// Thread-safe: every call has its own folder.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <xlsxwriter.h>

#include "error/result.h"

namespace talmo::import {

// Fills a new workbook (sheets, formats, cells); an error ends the build.
using WorkbookFiller = std::function<Status(lxw_workbook* workbook)>;

// Returns the bytes of the workbook that `fill` builds. Fails with Xlsx carrying the writer's
// message, with the filler's error, or with Io when the temporary file cannot be made or read.
// Writes and removes one temporary folder.
Result<std::vector<std::uint8_t>> build_xlsx_bytes(const WorkbookFiller& fill);

// Returns OK for LXW_NO_ERROR, else Xlsx with the writer's text for `error`.
Status xlsx_status(lxw_error error);

}  // namespace talmo::import
