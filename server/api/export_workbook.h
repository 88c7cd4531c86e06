#pragma once

// Writes the activity report's sheets (domain/activity_report.h) as an .xlsx workbook.

#include "domain/activity_report.h"

#include <string>
#include <vector>

namespace tamsel
{

// The workbook's bytes; throws std::runtime_error when it cannot be written.
std::string writeWorkbook(const std::string &title, const std::vector<ReportSheet> &sheets);

} // namespace tamsel
