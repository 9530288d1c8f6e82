/*
 * Asks with one fixed box and passes back the key that answers it; the print job decides whether
 * to retry or stop.
 */
#include "reports/printer_error_prompt.h"

#include "screen/ui.h"

namespace vqx {

namespace {
constexpr MessageBox PRINTER_NOT_READY({13, 6, 4, 52}, Beep::Full,
                                       {14, 8, "PRINTER NOT READY - PLEASE CORRECT AND PRESS ◄─┘"},
                                       {15, 16, "PRESS 'Esc' TO CANCEL THE PRINT"});
}  // namespace

Key printerErrorPrompt(Ui& ui) { return ui.retryOrCancel(PRINTER_NOT_READY); }

}  // namespace vqx
