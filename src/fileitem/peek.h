#pragma once
// Peek: a file of the open directory shown as text, a page at a time, in a window that puts
// the screen back exactly as it was when the user leaves it. The file is only read.

namespace vqx {

struct Browser;

// The file at position pos of the file list.
void peekFile(Browser& b, int pos);

}  // namespace vqx
