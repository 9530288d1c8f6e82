#pragma once
// The two retry-or-cancel prompts every disk fault leads to. Each shows its box over
// whatever is open, waits for Enter or Esc only and removes its box before returning the
// key; the caller repeats the failed step on Enter and gives up on Esc.

#include "platform/keyboard/key.h"

namespace vqx {

class Ui;

Key diskReadPrompt(Ui& ui);
Key diskWritePrompt(Ui& ui);

}  // namespace vqx
