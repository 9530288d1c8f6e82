// The same probe as dos_includes_its_host_layer.cpp but for a header one layer above dos.
#include "screen/ui.h"

vqx::BoxText probeText() { return {}; }
