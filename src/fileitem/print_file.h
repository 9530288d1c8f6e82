#pragma once
// Print of a file: the highlighted file of the open directory printed as text, with a
// header on every page and long lines in pieces of 80 characters. The file is only read.

#include "reports/print_job.h"

namespace vqx {

struct Browser;

// The file menu stays drawn.
ReportEnd printFile(Browser& b, const PrintServices& lpt);

}  // namespace vqx
