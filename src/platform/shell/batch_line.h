#pragma once
// Batch text as COMMAND.COM reads it, apart from running anything: a file becomes lines, a
// line becomes a command word with its arguments or one of the built-in commands. Pure, so
// every quirk of the DOS syntax is a table test.

#include <string>
#include <string_view>
#include <vector>

namespace vqx {

// The lines of a batch file, without their ends. A line ends at CR LF, a lone CR or a lone
// LF; a Ctrl+Z ends the file, as DOS editors left it there. Lines are kept whole however long.
std::vector<std::string> splitBatchLines(std::string_view content);

enum class BatchVerb {
  Nothing,      // a blank line or a label (":NAME"): not run, not echoed
  EchoOff,      // ECHO OFF
  EchoOn,       // ECHO ON
  EchoState,    // ECHO alone: tells whether echo is on
  EchoText,     // ECHO text, or ECHO. for an empty line
  Remark,       // REM ...
  ChangeDrive,  // X:
  ChangeDir,    // CD or CHDIR, with or without a path
  Pause,        // PAUSE
  ClearScreen,  // CLS
  Command,      // anything else: a program, a batch file, or a host command
};

struct BatchLine {
  BatchVerb verb = BatchVerb::Nothing;
  bool quiet = false;  // a leading @: not echoed even with echo on
  // The line as echoed after the prompt: without the @ and the surrounding blanks.
  std::string shown;
  // ChangeDrive: the letter, upper case. Command: the command word as written.
  std::string word;
  // EchoText: what to print. ChangeDir: the path, empty to show the current directory.
  std::string text;
  // Command: the argument words. Blanks and tabs separate them; double quotes keep blanks
  // inside one word and are removed, as the C start-up code of DOS programs parses them.
  std::vector<std::string> args;
};

BatchLine parseBatchLine(std::string_view line);

// VRNQDEX or VRNQDEX.EXE, in any case: the word that starts this program again.
bool isProgramWord(std::string_view word);

// Whether the line, as read here, starts the file called name and nothing else: a command
// word that is that very name, without arguments, and not a built-in, the quiet marker or
// this program's own word. A Run writes a file's bare name only where this holds.
bool startsOnlyFile(std::string_view line, std::string_view name);

}  // namespace vqx
