/*
 * Turns the text of a batch file into lines, and each line into a BatchLine that tells the runner
 * what to do. parseBatchLine strips the "@" signs and delimiters in front, then tries label,
 * built-in, drive change and command in that order, and the first that fits wins. Nothing is run
 * here and no state is kept between lines. startsOnlyFile judges a line by the same parse.
 */
#include "platform/shell/batch_line.h"

#include <array>

#include "platform/dos/text_lines.h"
#include "platform/shell/ascii_text.h"

namespace vqx {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
// COMMAND.COM's delimiters: they end a command word and separate a built-in from its text.
bool isDelimiter(char c) { return isBlank(c) || c == ',' || c == ';' || c == '='; }

std::string_view skipLeading(std::string_view s, bool (*skip)(char)) {
  while (!s.empty() && skip(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view trimTrailing(std::string_view s) {
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

struct Builtin {
  std::string_view name;
  BatchVerb verb;
  // Characters that may follow the name directly and already belong to its text:
  // "ECHO." prints an empty line, "CD.." and "CD\" need no blank.
  std::string_view joiners;
};

constexpr std::array<Builtin, 6> BUILTINS = {{
    {"ECHO", BatchVerb::EchoText, "."},
    {"REM", BatchVerb::Remark, ""},
    {"CD", BatchVerb::ChangeDir, ".\\"},
    {"CHDIR", BatchVerb::ChangeDir, ".\\"},
    {"PAUSE", BatchVerb::Pause, ""},
    {"CLS", BatchVerb::ClearScreen, ""},
}};

// The built-in the command starts with, and its text right after the name.
const Builtin* findBuiltin(std::string_view command, std::string_view& after) {
  // A matching name is not enough, since the character after it must end the word or be a joiner:
  // "ECHOES" is no built-in, while "CD\GAMES" is CD with "\GAMES" left in after. What after holds
  // counts only when a built-in is returned.
  for (const Builtin& b : BUILTINS) {
    if (command.size() < b.name.size() ||
        !ascii::equalsIgnoringCase(command.substr(0, b.name.size()), b.name))
      continue;
    after = command.substr(b.name.size());
    if (after.empty() || isDelimiter(after.front()) ||
        b.joiners.find(after.front()) != std::string_view::npos)
      return &b;
  }
  return nullptr;
}

// The verb is already EchoText here and changes only for the state forms. Text after "ECHO." is
// taken as it stands, so "ECHO.ON" prints ON, whereas "ECHO ON" switches. "ECHO ON AIR" is plain
// text, because the whole text must match.
void parseEcho(std::string_view after, BatchLine& line) {
  if (!after.empty() && after.front() == '.') {
    line.text = after.substr(1);
    return;
  }
  const std::string_view text = skipLeading(after, isDelimiter);
  if (text.empty()) {
    line.verb = BatchVerb::EchoState;
  } else if (ascii::equalsIgnoringCase(text, "ON")) {
    line.verb = BatchVerb::EchoOn;
  } else if (ascii::equalsIgnoringCase(text, "OFF")) {
    line.verb = BatchVerb::EchoOff;
  } else {
    line.text = text;
  }
}

// Quotes group and are dropped: "A B"C becomes the one argument A BC, and a quote left open runs
// to the end. Only blanks part arguments here, so X,Y stays one.
std::vector<std::string> splitArguments(std::string_view tail) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (char c : tail) {
    if (c == '"') {
      quoted = !quoted;
      // Set by the quote itself, so that "" still yields an empty argument.
      inWord = true;
    } else if (isBlank(c) && !quoted) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

}  // namespace

std::vector<std::string> splitBatchLines(std::string_view content) {
  return splitLines(content, BATCH_TEXT);
}

BatchLine parseBatchLine(std::string_view text) {
  BatchLine line;
  std::string_view rest = skipLeading(text, isBlank);
  while (!rest.empty() && rest.front() == '@') {
    line.quiet = true;
    rest = skipLeading(rest.substr(1), isBlank);
  }
  // COMMAND.COM skips delimiters before the command word too: ",DIR" runs DIR.
  rest = trimTrailing(skipLeading(rest, isDelimiter));
  // Empty lines and labels keep the verb of a fresh BatchLine and leave shown unset, though quiet
  // may be set.
  if (rest.empty() || rest.front() == ':') return line;
  line.shown = rest;

  std::string_view after;
  if (const Builtin* builtin = findBuiltin(rest, after)) {
    line.verb = builtin->verb;
    if (line.verb == BatchVerb::EchoText) {
      parseEcho(after, line);
    } else if (line.verb == BatchVerb::ChangeDir) {
      line.text = trimTrailing(skipLeading(after, isDelimiter));
    }
    // For REM, PAUSE and CLS, what follows the name is kept only in shown.
    return line;
  }

  std::size_t end = 0;
  while (end < rest.size() && !isDelimiter(rest[end])) ++end;
  const std::string_view word = rest.substr(0, end);
  // Exactly a letter and a colon: "c:" gives the word "C", but "C:GAME" goes on as a command.
  if (word.size() == 2 && word[1] == ':' && ascii::isLetter(word[0])) {
    line.verb = BatchVerb::ChangeDrive;
    line.word = std::string(1, ascii::upper(word[0]));
    return line;
  }
  line.verb = BatchVerb::Command;
  line.word = word;
  line.args = splitArguments(rest.substr(end));
  return line;
}

bool isProgramWord(std::string_view word) {
  return ascii::equalsIgnoringCase(word, "VRNQDEX") ||
         ascii::equalsIgnoringCase(word, "VRNQDEX.EXE");
}

// The name must match in case as well, unlike the built-ins. Blanks around the word do no harm, as
// the parse strips them, but "@" or an argument makes this false, and so does a name that is
// itself a built-in.
bool startsOnlyFile(std::string_view line, std::string_view name) {
  const BatchLine parsed = parseBatchLine(line);
  return parsed.verb == BatchVerb::Command && !parsed.quiet && parsed.args.empty() &&
         parsed.word == name && !isProgramWord(parsed.word);
}

}  // namespace vqx
