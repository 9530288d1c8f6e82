#pragma once
// Find File: every file below the highlighted directory whose name matches a name or a DOS
// mask, shown one at a time with its path, or all of them printed without a pause.

#include "reports/print_job.h"

namespace vqx {

struct Browser;

// The menu that started it stays drawn. Cancelled also when
// the user stopped the search and saw the number of finds so far.
ReportEnd findFile(Browser& b, const PrintServices& lpt);

}  // namespace vqx
