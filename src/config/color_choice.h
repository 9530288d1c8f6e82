#pragma once
// The two colour choices of the drive menu: the selection screen where two letter keys pick
// the outline and the data colour, and the switch to monochrome. Both save the choice in
// the colour file; the caller then starts the main screen again in the new colours.

#include "config/color_set.h"

namespace vqx {

class DosServices;
class Ui;

// The pair after the adjustments that keep text visible; letters are 'A'..'O'.
struct LetterPair {
  char outline;
  char data;
};
LetterPair adjustLetters(LetterPair pair);
// The colour set for an (adjusted) letter pair.
void applyLetters(ColorSet& colors, LetterPair pair);

void chooseColors(Ui& ui, ColorSet& colors, DosServices& dos);
void chooseMono(ColorSet& colors, DosServices& dos);

}  // namespace vqx
