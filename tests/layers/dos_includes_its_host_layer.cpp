// A header of a library the probe links: builds.
#include "platform/dos/dos_types.h"

vqx::DosStatus probeStatus() { return {}; }
