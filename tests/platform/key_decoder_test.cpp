/*
 * Drives the key decoder with the bytes a terminal sends and compares the PC keys that come out.
 * Bytes go in through feed() with a time in milliseconds, and next() hands out keys for the time
 * it is given, so no test has to sleep. The table tests go through decodeReads(), which feeds all
 * the reads first and then drains the keys; the timing tests call the decoder directly. What an
 * Esc means depends on the bytes after it, on whether they came in the same read, and on how long
 * it has waited.
 */
#include "platform/keyboard/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vqx {
namespace {

// Turns keys into text so that a failed comparison can be read. An extended key shows as "0+" and
// its scan code, any other as its character code alone, so the two kinds cannot be mistaken for
// each other even when the numbers agree.
std::string show(const std::vector<Key>& keys) {
  std::string out;
  for (Key k : keys)
    out += k.extended() ? "0+" + std::to_string(k.scan) + " " : std::to_string(k.code) + " ";
  return out;
}

// Each string is one read; all arrive at t = 0 and keys are read long after any timeout.
std::vector<Key> decodeReads(const std::vector<std::string>& reads, bool utf8 = true) {
  // No key is taken until all the reads are in, so the decoder itself has to remember where each
  // read ended. The drain at t = 1000 relies on ESC_TIMEOUT_MS being no more than that.
  KeyDecoder d(utf8);
  for (const std::string& r : reads) d.feed(r, 0);
  std::vector<Key> keys;
  while (auto k = d.next(1000)) keys.push_back(*k);
  return keys;
}

// Everything arrives as a single read, so an Esc directly before a printable character counts as
// an Alt chord here.
std::vector<Key> decode(const std::string& bytes, bool utf8 = true) {
  return decodeReads({bytes}, utf8);
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<Key> want;
};

TEST(KeyDecoder, TerminalSequencesBecomePcKeys) {
  // Some rows turn on one byte. After "5$" the sequence is over, so the 'a' is a key of its own.
  // Leading zeros do not count, so 0000000000021 is 21 and gives F10, while 2100 must be dropped
  // and not cut down to 21. A return inside a sequence ends it and still gives Enter. The note
  // glyph has code 13 in code page 437, which would pass for Enter, so it is dropped. Literals
  // such as "\xc3" "a" are split because the hex escape would swallow the 'a'.
  const std::vector<Case> cases = {
      {"xterm arrows", "\x1b[A\x1b[B\x1b[D\x1b[C", {keys::UP, keys::DOWN, keys::LEFT, keys::RIGHT}},
      {"application arrows", "\x1bOA\x1bOB", {keys::UP, keys::DOWN}},
      {"modified arrow", "\x1b[1;5A", {keys::UP}},
      {"home end xterm",
       "\x1b[H\x1b[F\x1bOH\x1bOF",
       {keys::HOME, keys::END, keys::HOME, keys::END}},
      {"home end vt220", "\x1b[1~\x1b[4~", {keys::HOME, keys::END}},
      {"home end rxvt", "\x1b[7~\x1b[8~", {keys::HOME, keys::END}},
      {"editing keys",
       "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {keys::INS, keys::DEL, keys::PGUP, keys::PGDN}},
      {"F1-F4 ss3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {keys::F1, keys::F2, keys::F3, keys::F4}},
      {"F1 modified", "\x1b[1;2P", {keys::F1}},
      {"F1-F5 vt220", "\x1b[11~\x1b[15~", {keys::F1, keys::F5}},
      {"F6-F10",
       "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {keys::F6, keys::F7, keys::F8, keys::F9, keys::F10}},
      {"F10 with modifier", "\x1b[21;2~", {keys::F10}},
      {"linux console F1 F5", "\x1b[[A\x1b[[E", {keys::F1, keys::F5}},
      {"rxvt shift ctrl ctrl-shift on numbered keys",
       "\x1b[5$a\x1b[3^\x1b[11^\x1b[2@\x1b[21$",
       {keys::PGUP, Key::ch('a'), keys::DEL, keys::F1, keys::INS, keys::F10}},
      {"rxvt shift and ctrl arrows",
       "\x1b[a\x1b[d\x1bOb\x1bOc",
       {keys::UP, keys::LEFT, keys::DOWN, keys::RIGHT}},
      {"ss3 with modifier", "\x1bO5A\x1bO2P", {keys::UP, keys::F1}},
      {"keypad symbols",
       "\x1bOj\x1bOk\x1bOm\x1bOn\x1bOo",
       {Key::ch('*'), Key::ch('+'), Key::ch('-'), Key::ch('.'), Key::ch('/')}},
      {"modified editing keys",
       "\x1b[3;5~\x1b[6;2~\x1b[1;5H\x1b[1;3F",
       {keys::DEL, keys::PGDN, keys::HOME, keys::END}},
      {"keypad centre and other keys dropped",
       "\x1b[E\x1bOE\x1b[G\x1b[200~\x1b[23~x",
       {Key::ch('x')}},
      {"keypad enter and digits", "\x1bOM\x1bOp\x1bOy", {keys::ENTER, Key::ch('0'), Key::ch('9')}},
      {"unknown sequences dropped", "\x1b[24~\x1b[Z\x1b[?1;2cX", {Key::ch('X')}},
      {"overlong key numbers dropped",
       "\x1b[9999999999999~\x1b[0000000000021~\x1b[2100~x",
       {keys::F10, Key::ch('x')}},
      {"enter forms", "\r\n", {keys::ENTER, keys::ENTER}},
      {"backspace forms", "\x08\x7f", {keys::BACKSPACE, keys::BACKSPACE}},
      {"tab and ctrl letters", "\t\x01\x1a", {keys::TAB, Key::ch(1), Key::ch(26)}},
      {"nul and ctrl-backslash are no keys", std::string("\0\x1c", 2) + "a", {Key::ch('a')}},
      {"printable", "aZ ~", {Key::ch('a'), Key::ch('Z'), Key::ch(' '), Key::ch('~')}},
      {"esc esc", "\x1b\x1b", {keys::ESC, keys::ESC}},
      {"esc then a control key", "\x1b\r\x1b\t", {keys::ESC, keys::ENTER, keys::ESC, keys::TAB}},
      {"control byte aborts sequence", "\x1b[1\r", {keys::ENTER}},
      {"utf8 with cp437 glyphs",
       "\xc3\xa9\xc3\x87\xe2\x96\x91",
       {Key::ch(130), Key::ch(128), Key::ch(176)}},
      {"utf8 without cp437 glyph dropped",
       "\xe2\x82\xac"
       "b",
       {Key::ch('b')}},
      {"utf8 glyph of a control code dropped", "\xe2\x99\xaa", {}},
      {"broken utf8 dropped",
       "\xc3"
       "a",
       {Key::ch('a')}},
      {"stray continuation dropped",
       "\x80"
       "a",
       {Key::ch('a')}},
  };
  for (const Case& c : cases) EXPECT_EQ(show(decode(c.bytes)), show(c.want)) << c.name;
}

TEST(KeyDecoder, Latin1WhenNotUtf8) {
  // The same two letters as single Latin-1 bytes: E9 becomes 130 and C7 becomes 128, the codes
  // their UTF-8 forms give.
  EXPECT_EQ(show(decode("\xe9\xc7", false)), show({Key::ch(130), Key::ch(128)}));
  EXPECT_EQ(show(decode("\xc3\xa9", true)), show({Key::ch(130)}));
}

// Alt and a key come as Esc and that key in one read; as separate reads they are two keys
// typed one after the other.
TEST(KeyDecoder, AltChordsMakeNoKey) {
  struct ReadsCase {
    const char* name;
    std::vector<std::string> reads;
    std::vector<Key> want;
  };
  // A chord swallows a whole character: of Esc, C3 A9 and x only the x is left. An introducer that
  // ends its read, as in "\x1b[", still waits for its rest, so a "B" in the next read makes it
  // Down, and it is dropped as a chord if nothing fitting follows.
  const std::vector<ReadsCase> cases = {
      {"alt y", {"\x1by"}, {}},
      {"alt chords among keys", {"a\x1bYb\x1bx\x1b~"}, {Key::ch('a'), Key::ch('b')}},
      {"alt bracket and alt O alone", {"\x1b[", "\x1bO"}, {}},
      {"alt utf8 character", {"\x1b\xc3\xa9x"}, {Key::ch('x')}},
      {"esc then a letter in the next read", {"\x1b", "y"}, {keys::ESC, Key::ch('y')}},
      {"esc then bracket in the next read", {"\x1b", "["}, {keys::ESC, Key::ch('[')}},
      {"sequence split between reads", {"\x1b", "[B"}, {keys::DOWN}},
      {"sequence split after its introducer", {"\x1b[", "B"}, {keys::DOWN}},
  };
  for (const ReadsCase& c : cases) EXPECT_EQ(show(decodeReads(c.reads)), show(c.want)) << c.name;
  // Without UTF-8 the chord takes just one byte, E9, and the x stays a key.
  EXPECT_EQ(show(decodeReads({"\x1b\xe9x"}, false)), show({Key::ch('x')})) << "alt latin-1";
}

TEST(KeyDecoder, LoneEscWaitsForItsTimeoutOnly) {
  KeyDecoder d(true);
  d.feed("\x1b", 100);
  EXPECT_FALSE(d.next(100));
  // The wait counts from the feed at 100, so at 110 ten milliseconds of it are used up.
  EXPECT_EQ(d.msUntilTimeout(110), KeyDecoder::ESC_TIMEOUT_MS - 10);
  EXPECT_FALSE(d.next(100 + KeyDecoder::ESC_TIMEOUT_MS - 1));
  // The limit is inclusive: one millisecond earlier gave nothing, and at the full timeout the Esc
  // comes out.
  EXPECT_EQ(d.next(100 + KeyDecoder::ESC_TIMEOUT_MS), keys::ESC);
  EXPECT_FALSE(d.next(1000));
  // With nothing pending there is no timeout to report, so a caller need not wake up for one.
  EXPECT_FALSE(d.msUntilTimeout(1000));
}

TEST(KeyDecoder, SequenceSplitWithinTimeoutIsOneKey) {
  KeyDecoder d(true);
  d.feed("\x1b", 0);
  EXPECT_FALSE(d.next(10));
  d.feed("[", 20);
  d.feed("B", 24);
  EXPECT_EQ(d.next(24), keys::DOWN);
  // Had the Esc been kept as well, it would come out here as a second key.
  EXPECT_FALSE(d.next(1000));
}

TEST(KeyDecoder, SequenceArrivingAfterTimeoutIsEscAndText) {
  constexpr int LATE = KeyDecoder::ESC_TIMEOUT_MS + 5;
  KeyDecoder d(true);
  d.feed("\x1b", 0);
  // Once handed out, the Esc cannot be taken back, so the bytes that follow it are plain text.
  EXPECT_EQ(d.next(LATE), keys::ESC);
  d.feed("[B", LATE + 10);
  EXPECT_EQ(d.next(LATE + 10), Key::ch('['));
  EXPECT_EQ(d.next(LATE + 10), Key::ch('B'));
}

// A slow link (SSH, a loaded machine) delivers the rest of an arrow key tens of
// milliseconds after its Esc.
TEST(KeyDecoder, SequenceSplitBySlowLinkIsStillOneKey) {
  // Each gap has to stay below ESC_TIMEOUT_MS; with a timeout of 60 or less the Esc would already
  // come out alone at the 60 ms step.
  for (int gapMs : {30, 60, KeyDecoder::ESC_TIMEOUT_MS - 1}) {
    KeyDecoder d(true);
    d.feed("\x1b", 0);
    EXPECT_FALSE(d.next(gapMs)) << gapMs;
    d.feed("[B", gapMs);
    EXPECT_EQ(d.next(gapMs), keys::DOWN) << gapMs;
    EXPECT_FALSE(d.next(1000)) << gapMs;
  }
}

TEST(KeyDecoder, EscdelaySetsTheTimeout) {
  KeyDecoder d(true, KeyDecoder::escTimeoutMs("10"));
  d.feed("\x1b", 0);
  EXPECT_EQ(d.msUntilTimeout(0), 10);
  EXPECT_FALSE(d.next(9));
  EXPECT_EQ(d.next(10), keys::ESC);

  struct EnvCase {
    const char* value;
    int want;
  };
  // A value counts only if the whole of it is a number in range: "25ms" is not read as 25, and a
  // number too large to hold falls back to the default. A valid but long wait is cut to 60,000 ms
  // instead, and 0 is kept as no wait at all.
  const EnvCase cases[] = {
      {nullptr, KeyDecoder::ESC_TIMEOUT_MS},
      {"", KeyDecoder::ESC_TIMEOUT_MS},
      {"0", 0},
      {"250", 250},
      {"25ms", KeyDecoder::ESC_TIMEOUT_MS},
      {"-5", KeyDecoder::ESC_TIMEOUT_MS},
      {"x", KeyDecoder::ESC_TIMEOUT_MS},
      {"99999999999999", KeyDecoder::ESC_TIMEOUT_MS},
      {"3600000", 60'000},
  };
  // A null char pointer must not be streamed, hence the text for the unset case.
  for (const EnvCase& c : cases)
    EXPECT_EQ(KeyDecoder::escTimeoutMs(c.value), c.want) << (c.value ? c.value : "(unset)");
}

}  // namespace
}  // namespace vqx
