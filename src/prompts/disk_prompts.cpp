/*
 * Both prompts hand a fixed box to the one retry-or-cancel wait in Ui.
 */
#include "prompts/disk_prompts.h"

#include "screen/ui.h"

namespace vqx {

namespace {

constexpr MessageBox READ_PROMPT({11, 8, 4, 49}, Beep::Full,
                                 {12, 10, "DISK NOT READY - PLEASE CORRECT AND PRESS ◄─┘"},
                                 {13, 21, "(PRESS 'Esc' TO CANCEL)"});
// Top row, left column, rows, columns: 51 columns from 8 reach 58, and the 47-character second
// line ends at 56.
constexpr MessageBox WRITE_PROMPT({11, 8, 4, 51}, Beep::Full,
                                  {12, 15, "DISK NOT READY OR IS WRITE PROTECTED"},
                                  {13, 10, "PLEASE CORRECT AND PRESS ◄─┘ OR 'Esc' TO CANCEL"});

}  // namespace

Key diskReadPrompt(Ui& ui) { return ui.retryOrCancel(READ_PROMPT); }
Key diskWritePrompt(Ui& ui) { return ui.retryOrCancel(WRITE_PROMPT); }

}  // namespace vqx
