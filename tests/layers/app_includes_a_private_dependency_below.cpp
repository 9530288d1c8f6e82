// The batch runner is private to the libraries that start commands; app links none of them
// directly, so it sees none of their private headers.
#include "platform/shell/batch_runner.h"

vqx::BatchResult probeResult() { return {}; }
