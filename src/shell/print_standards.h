#pragma once

#include <array>

#include "print/print_job.h"
#include "shell/standards.h"

namespace delvaris {

// The program-wide current options of a plot type (1..7), for the pages of a map that
// has no window of that kind open.
PrintPlotOptions StandardPrintOptions(const Standards& standards, int plotType);
// Every plot type's program-wide options, index plotType − 1.
std::array<PrintPlotOptions, kPrintPlotTypes> StandardPrintOptions(const Standards& standards);

// The header and footer as the Print settings hold them ("L" marks a line).
HeaderFooter StoredHeaderFooter(const Standards& standards);
void StoreHeaderFooter(Standards& standards, const HeaderFooter& headerFooter);

}  // namespace delvaris
