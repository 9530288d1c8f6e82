#pragma once
// The printer prompt of Print Directory and Find File. It only asks; what Esc ends (the
// directory print, or the search) is the caller's business.

#include "platform/keyboard/key.h"

namespace vqx {

class Ui;

// "PRINTER NOT READY - PLEASE CORRECT AND PRESS ◄─┘": Enter or Esc, its box closed.
Key printerErrorPrompt(Ui& ui);

}  // namespace vqx
