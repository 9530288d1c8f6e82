// Batch text: line ends as DOS editors and this host write them, and the command syntax of
// COMMAND.COM, built-ins included.

#include "platform/shell/batch_line.h"

#include <gtest/gtest.h>

namespace vqx {
namespace {

using Lines = std::vector<std::string>;

// CR, LF and CR LF each end one line, and a line end at the very end adds no empty line after it.
// "A\rB\r\n\r\nC" therefore gives A, B, an empty line and C, while "A\n\n" gives A and one empty
// line. The byte 0x1A ends the text: what stands before it on its line is kept, everything after
// it is dropped, and it makes no line of its own.
TEST(BatchLines, LineEndsAndEndOfFile) {
  const std::string longLine(300, 'x');
  struct Case {
    std::string content;
    Lines want;
  };
  const Case cases[] = {
      {"", {}},
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\nB", {"A", "B"}},
      {"A\rB\r\n\r\nC", {"A", "B", "", "C"}},
      {"A\n\n", {"A", ""}},
      {"A\n\r", {"A", ""}},  // a CR after a LF is a line end of its own
      {"A\r\n\x1a", {"A"}},
      {"A\r\nB\x1a\r\nJUNK\r\n", {"A", "B"}},
      {longLine + "\r\nECHO x", {longLine, "ECHO x"}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitBatchLines(c.content), c.want) << c.content;
}

// What a parse must yield. The defaults matter: a case names only the fields it expects to be set,
// and the others must then come back false or empty. The cases fill it by position, so the order
// of the fields must stay.
struct Want {
  BatchVerb verb;
  bool quiet = false;
  // The command word as typed, without its arguments. For a change of drive it is the letter alone
  // in upper case, so "d:" gives "D".
  std::string word = {};
  // The text to echo or the directory to change to. Remarks and the words after PAUSE leave it
  // empty.
  std::string text = {};
  Lines args = {};
};

TEST(BatchLines, CommandsAndBuiltins) {
  struct Case {
    std::string_view line;
    Want want;
  };
  // A built-in counts only as a whole name: ECHOES and CDROM are commands, yet "cd.." and "CD\DOS"
  // need no blank. ON and OFF switch echo only when they stand alone, so OFFICE is text. Blanks
  // after ECHO are skipped, but after "ECHO." they are kept. Quotes group without splitting a
  // word: x"y z"w is the one argument xy zw, and "" is an empty one.
  const Case cases[] = {
      {"", {BatchVerb::Nothing}},
      {" \t ", {BatchVerb::Nothing}},
      {":LOOP", {BatchVerb::Nothing}},
      {"  :: a comment", {BatchVerb::Nothing}},
      {"ECHO OFF", {BatchVerb::EchoOff}},
      {"echo off   ", {BatchVerb::EchoOff}},
      {"@ECHO OFF", {BatchVerb::EchoOff, true}},
      {"  @  Echo On", {BatchVerb::EchoOn, true}},
      {"@@ECHO OFF", {BatchVerb::EchoOff, true}},
      {"@ @ prog", {BatchVerb::Command, true, "prog"}},
      {"ECHO", {BatchVerb::EchoState}},
      {"ECHO   ", {BatchVerb::EchoState}},
      {"ECHO hello  world", {BatchVerb::EchoText, false, "", "hello  world"}},
      {"ECHO    spaced", {BatchVerb::EchoText, false, "", "spaced"}},
      {"ECHO\ttab", {BatchVerb::EchoText, false, "", "tab"}},
      {"ECHO,comma", {BatchVerb::EchoText, false, "", "comma"}},
      {"ECHO.", {BatchVerb::EchoText}},
      {"ECHO.  kept", {BatchVerb::EchoText, false, "", "  kept"}},
      {"ECHO OFFICE", {BatchVerb::EchoText, false, "", "OFFICE"}},
      {"ECHO on and off", {BatchVerb::EchoText, false, "", "on and off"}},
      {"ECHOES", {BatchVerb::Command, false, "ECHOES"}},
      {"@,prog", {BatchVerb::Command, true, "prog"}},
      {" ;= ", {BatchVerb::Nothing}},
      {"REM", {BatchVerb::Remark}},
      {"rem > not | a < pipe", {BatchVerb::Remark}},
      {"REMARK", {BatchVerb::Command, false, "REMARK"}},
      {"C:", {BatchVerb::ChangeDrive, false, "C"}},
      {"d:  ", {BatchVerb::ChangeDrive, false, "D"}},
      {"1:", {BatchVerb::Command, false, "1:"}},
      {"C:\\UTIL\\PROG.EXE", {BatchVerb::Command, false, "C:\\UTIL\\PROG.EXE"}},
      {"CD", {BatchVerb::ChangeDir}},
      {"CD \\UTIL", {BatchVerb::ChangeDir, false, "", "\\UTIL"}},
      {"CD \\", {BatchVerb::ChangeDir, false, "", "\\"}},
      {"cd..", {BatchVerb::ChangeDir, false, "", ".."}},
      {"CD\\DOS", {BatchVerb::ChangeDir, false, "", "\\DOS"}},
      {"CHDIR  SUB   ", {BatchVerb::ChangeDir, false, "", "SUB"}},
      {"CD D:", {BatchVerb::ChangeDir, false, "", "D:"}},
      {"CDROM", {BatchVerb::Command, false, "CDROM"}},
      {"PAUSE", {BatchVerb::Pause}},
      {"pause Insert the next disk", {BatchVerb::Pause}},
      {"@CLS", {BatchVerb::ClearScreen, true}},
      {"CLS2", {BatchVerb::Command, false, "CLS2"}},
      // The name field a Run writes, trailing blanks and all.
      {"PROG.EXE    ", {BatchVerb::Command, false, "PROG.EXE"}},
      {"VRNQDEX", {BatchVerb::Command, false, "VRNQDEX"}},
      {"printf %s\\n a \"b c\" \"\"",
       {BatchVerb::Command, false, "printf", "", {"%s\\n", "a", "b c", ""}}},
      {"TOOL\ta\t\tb  ", {BatchVerb::Command, false, "TOOL", "", {"a", "b"}}},
      {"TOOL x\"y z\"w", {BatchVerb::Command, false, "TOOL", "", {"xy zw"}}},
      {"TOOL,x", {BatchVerb::Command, false, "TOOL", "", {",x"}}},
  };
  for (const Case& c : cases) {
    const BatchLine got = parseBatchLine(c.line);
    EXPECT_EQ(got.verb, c.want.verb) << c.line;
    EXPECT_EQ(got.quiet, c.want.quiet) << c.line;
    EXPECT_EQ(got.word, c.want.word) << c.line;
    EXPECT_EQ(got.text, c.want.text) << c.line;
    EXPECT_EQ(got.args, c.want.args) << c.line;
  }
}

// Only the outer blanks and the @ go; the two blanks inside "ECHO  x" stay.
TEST(BatchLines, EchoedFormIsTheLineWithoutAtAndOuterBlanks) {
  EXPECT_EQ(parseBatchLine("  @ ECHO  x  ").shown, "ECHO  x");
  EXPECT_EQ(parseBatchLine("PROG.EXE    ").shown, "PROG.EXE");
  EXPECT_EQ(parseBatchLine("\tcd..").shown, "cd..");
}

// A line far beyond 255 characters stays one command with all its words.
TEST(BatchLines, LongLinesStayWhole) {
  std::string line = "TOOL";
  Lines words;
  for (int i = 0; i < 200; ++i) {
    words.push_back("w" + std::to_string(i));
    line += " " + words.back();
  }
  // The words w0 to w199 make 690 characters; with 200 blanks and TOOL the line has 894.
  ASSERT_GT(line.size(), 800u);
  const Lines lines = splitBatchLines(line + "\r\n");
  // Must stop the test on failure, since lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u);
  const BatchLine parsed = parseBatchLine(lines[0]);
  EXPECT_EQ(parsed.word, "TOOL");
  EXPECT_EQ(parsed.args, words);
}

}  // namespace
}  // namespace vqx
