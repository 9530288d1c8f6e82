#pragma once
// The window of the walks that take files in pairs, a source and its target: the
// operation's box with its title (and, for a directory walk, its Esc line), two name frames
// with "  To  " between them, and the two directories below.

#include <string_view>

namespace vqx {

struct MessageBox;
class Ui;

// Opens the window of a copy or compare with its frames and paths and presents it, so it is on
// the terminal before the walk's first search.
void showPairWindow(Ui& ui, const MessageBox& box, std::string_view sourceDir,
                    std::string_view targetDir);
// The names of the pair at work, each in its frame.
void showPairNames(Ui& ui, std::string_view sourceName, std::string_view targetName);

}  // namespace vqx
