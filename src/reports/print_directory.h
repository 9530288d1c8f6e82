#pragma once
// Print Directory: the highlighted directory, or the whole tree below it, read live from the
// disk in DOS order and printed with page headers, counts, totals and the drive's space.

#include "reports/print_job.h"

namespace vqx {

struct Browser;

enum class PrintScope { ThisDirectory, WholeTree };

// The menu that started it stays drawn.
ReportEnd printDirectory(Browser& b, const PrintServices& lpt);

}  // namespace vqx
