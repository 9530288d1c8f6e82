// The compare engine: positions, lengths and counts of pairs, the window and its messages,
// the disk prompt at every retry point, missing targets on fixed and removable drives, and
// which host file a target is.

#include <gtest/gtest.h>

#include <filesystem>

#include "compare_rig.h"

namespace vqx::test {
namespace {

using Shown = std::vector<std::string>;

TEST(Compare, PositionsLengthsAndCounts) {
  struct Case {
    const char* what;
    std::string source;
    std::string target;
    std::vector<Key> keys;  // to every question in turn, the summary's last
    Shown shown;
  };
  const Key ENTER = keys::ENTER;
  const Case cases[] = {
      {"two empty files", "", "", {ENTER}, {"summary 1 0"}},
      {"100 against 150 bytes", bytes(100), bytes(150), {ENTER, ENTER}, {"length", "summary 0 1"}},
      // The second reads give 880 and 0 bytes: nothing more to compare, only the length.
      {"6,000 against 5,120", bytes(6000), bytes(5120), {ENTER, ENTER}, {"length", "summary 0 1"}},
      {"5,120 against 6,000", bytes(5120), bytes(6000), {ENTER, ENTER}, {"length", "summary 0 1"}},
      {"two equal blocks", bytes(10240), bytes(10240), {ENTER}, {"summary 1 0"}},
      {"the first byte", bytes(10), bytes(10, {1}), {ENTER, ENTER}, {"at 1", "summary 0 1"}},
      {"the second block's first byte",
       bytes(6000),
       bytes(6000, {5121}),
       {ENTER, ENTER},
       {"at 5,121", "summary 0 1"}},
      {"three in one chunk",
       bytes(300),
       bytes(300, {201, 205, 300}),
       {ENTER, ENTER, ENTER, ENTER},
       {"at 201", "at 205", "at 300", "summary 0 1"}},
      {"Esc at the first of three: no length check",
       bytes(300),
       bytes(400, {201, 205, 300}),
       {keys::ESC, ENTER},
       {"at 201", "summary 0 1"}},
      {"across chunks and blocks, then the length",
       bytes(10240, {100, 101, 5120, 10240}),
       bytes(10300),
       {ENTER, ENTER, ENTER, ENTER, ENTER, ENTER},
       {"at 100", "at 101", "at 5,120", "at 10,240", "length", "summary 0 1"}},
  };
  for (const Case& c : cases) {
    // Compare only reads: a write-protected target drive is no obstacle.
    CompareRig r('D', true);
    r.c().write("s.bin", c.source);
    r.d.write("t.bin", c.target);
    for (Key k : c.keys) r.keys.press(k);
    const bool equal = c.shown.back() == "summary 1 0";
    EXPECT_EQ(r.compareOne("S.BIN", "T.BIN"), (CompareCount{equal ? 1u : 0u, equal ? 0u : 1u}))
        << c.what;
    EXPECT_EQ(r.shown, c.shown) << c.what;
    EXPECT_EQ(r.boxes.depth(), 0) << c.what;
    EXPECT_EQ(r.d.read("t.bin"), c.target) << c.what;
  }
}

// Pairs longer than a span: every differing position in order, the same at a span's edges,
// at a compare block's edges inside a span and at the pair's ends, then the length.
TEST(Compare, PositionsAcrossSpans) {
  const std::size_t SPAN = COMPARE_SPAN_SIZE;
  const std::size_t BLOCK = COMPARE_BLOCK_SIZE;
  const std::size_t LONG = 2 * SPAN + 3 * BLOCK + 17;
  const auto at = [](std::size_t position) {
    return "at " + CompareRig::trimmed(positionField(position));
  };
  struct Case {
    const char* what;
    std::string source;
    std::string target;
    Shown shown;  // every question answered with Enter
  };
  const Case cases[] = {
      {"equal over three spans", bytes(LONG), bytes(LONG), {"summary 1 0"}},
      {"equal, exactly one span", bytes(SPAN), bytes(SPAN), {"summary 1 0"}},
      {"the first byte", bytes(LONG), bytes(LONG, {1}), {at(1), "summary 0 1"}},
      {"the last byte", bytes(LONG), bytes(LONG, {LONG}), {at(LONG), "summary 0 1"}},
      {"the last byte of an exact span",
       bytes(SPAN, {SPAN}),
       bytes(SPAN),
       {at(SPAN), "summary 0 1"}},
      {"either side of the first span's end",
       bytes(LONG),
       bytes(LONG, {SPAN, SPAN + 1}),
       {at(SPAN), at(SPAN + 1), "summary 0 1"}},
      {"either side of a block's end inside a span, and in the next span",
       bytes(LONG, {BLOCK, BLOCK + 1, SPAN + 2 * BLOCK + 100}),
       bytes(LONG),
       {at(BLOCK), at(BLOCK + 1), at(SPAN + 2 * BLOCK + 100), "summary 0 1"}},
      {"a run of differences across the span's end",
       bytes(LONG),
       bytes(LONG, {SPAN - 1, SPAN, SPAN + 1, SPAN + 2}),
       {at(SPAN - 1), at(SPAN), at(SPAN + 1), at(SPAN + 2), "summary 0 1"}},
      // Beyond the shorter file nothing is compared; the length tells the rest.
      {"the source a span and a byte longer",
       bytes(SPAN + 1, {SPAN + 1}),
       bytes(SPAN),
       {"length", "summary 0 1"}},
      {"the target ending a block into the second span",
       bytes(LONG, {SPAN + BLOCK, SPAN + BLOCK + 1}),
       bytes(SPAN + BLOCK),
       {at(SPAN + BLOCK), "length", "summary 0 1"}},
      {"the source ending inside the third span",
       bytes(2 * SPAN + 10, {1, 2 * SPAN + 10}),
       bytes(LONG, {2 * SPAN + 11}),
       {at(1), at(2 * SPAN + 10), "length", "summary 0 1"}},
  };
  for (const Case& c : cases) {
    CompareRig r;
    r.c().write("s.bin", c.source);
    r.d.write("t.bin", c.target);
    for (std::size_t i = 0; i < c.shown.size(); ++i) r.keys.press(keys::ENTER);
    const bool equal = c.shown.back() == "summary 1 0";
    EXPECT_EQ(r.compareOne("S.BIN", "T.BIN"), (CompareCount{equal ? 1u : 0u, equal ? 0u : 1u}))
        << c.what;
    EXPECT_EQ(r.shown, c.shown) << c.what;
  }
}

// A long pair is read a span at a time, not a compare block at a time: past the reads that
// a span-wise walk makes, every further read of the source would fail.
TEST(Compare, ReadsALongPairInSpans) {
  const std::size_t SPANS = 10;
  const int READS_PER_SPAN = COMPARE_SPAN_SIZE / COMPARE_READ_SIZE;
  CompareRig r;
  r.c().write("s.bin", bytes(SPANS * COMPARE_SPAN_SIZE));
  r.d.write("t.bin", bytes(SPANS * COMPARE_SPAN_SIZE));
  // One read more in the first span (its first compare block alone), one at the end.
  const int reads = static_cast<int>(SPANS) * READS_PER_SPAN + 2;
  r.drives.kernel->injectFault(FaultRule{DosCall::Read, 'C', Fault::NotReady, reads, -1});
  r.keys.press(keys::ESC);  // the summary's key, or Esc at the disk prompt
  EXPECT_EQ(r.compareOne("S.BIN", "T.BIN"), (CompareCount{1, 0}));
  EXPECT_EQ(r.shown, (Shown{"summary 1 0"}));
  EXPECT_EQ(r.drives.kernel->faultsMet(), 0);
}

TEST(Compare, WindowReportsAndSummaryAsShown) {
  CompareRig r;
  r.c().write("s.bin", bytes(6000));
  r.d.write("t.bin", bytes(6001, {5121}));
  // The window alone shows when the walk presents its work, before the first message.
  std::string escLine;
  r.display.onPresent = [&, transcript = r.display.onPresent](const VideoMemory& v) {
    if (escLine.empty()) escLine = v.text(16, 31, 23);
    transcript(v);
  };
  r.clock.setSteadyStep(Keyboard::PRESENT_INTERVAL_MS);
  r.keys
      .typedDuringWork(Key::ch('x'))  // dropped before the pair
      .then([&] {
        EXPECT_EQ(r.text(9, 34, 14), "Comparing File");
        EXPECT_EQ(r.text(10, 22, 38), "┌──────────────┐      ┌──────────────┐");
        EXPECT_EQ(r.text(11, 22, 38), "│ S.BIN        │  To  │ T.BIN        │");
        EXPECT_EQ(r.text(12, 22, 38), "└──────────────┘      └──────────────┘");
        EXPECT_EQ(r.text(13, 5, 18), "Source Path - C:\\ ");
        EXPECT_EQ(r.text(14, 5, 18), "Target Path - D:\\ ");
        EXPECT_EQ(r.text(16, 20, 44), "╔══════════════════════════════════════════╗");
        EXPECT_EQ(r.text(17, 22, 39), "FILES DIFFERENT AT POSITION       5,121");
        EXPECT_EQ(r.text(18, 22, 40), "PRESS ◄─┘ TO COMPARE REMAINING POSITIONS");
        EXPECT_EQ(r.text(19, 22, 34), "      OR 'Esc' TO SKIP THESE FILES");
        EXPECT_EQ(r.text(20, 20, 1), "╚");
      })
      .press({Key::ch('y'), keys::ENTER})  // only Enter and Esc answer
      .then([&] {
        EXPECT_EQ(r.text(16, 21, 29), "╔═══════════════════════════╗");
        EXPECT_EQ(r.text(17, 23, 23), " FILES DIFFERENT LENGTH");
        EXPECT_EQ(r.text(18, 23, 25), "PRESS ANY KEY TO CONTINUE");
      })
      .press(Key::ch('y'))
      .then([&] {
        EXPECT_EQ(r.text(14, 20, 36), "╔══════════════════════════════════╗");
        EXPECT_EQ(r.text(15, 22, 27), "   COMPARE PROCESS COMPLETE");
        EXPECT_EQ(r.text(17, 22, 32), "    FILES COMPARED EQUAL -     0");
        EXPECT_EQ(r.text(18, 22, 32), "FILES COMPARED NOT EQUAL -     1");
        EXPECT_EQ(r.text(20, 22, 28), "   PRESS ANY KEY TO CONTINUE");
      })
      .press(Key::ch('y'));
  EXPECT_EQ(r.compareOne("S.BIN", "T.BIN"), (CompareCount{0, 1}));
  EXPECT_EQ(escLine, std::string(23, ' ')) << "no Esc line for one file";
  EXPECT_EQ(r.shown, (Shown{"at 5,121", "at 5,121", "length", "summary 0 1"}));
  // Every question beeps one tick.
  EXPECT_EQ(r.speaker.tones.size(), 3u);
  for (const auto& tone : r.speaker.tones) EXPECT_EQ(tone.ticks, 1) << tone.hz;
}

TEST(Compare, DirectoryWindowHasItsEscLineAndCutsLongPaths) {
  CompareRig r;
  const std::string deep = "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF/GGGGGGGG";
  r.c().write(deep + "/x.txt", "x");
  r.d.write("x.txt", "x");
  std::string dir = "C:\\" + deep;
  for (char& ch : dir)
    if (ch == '/') ch = '\\';
  // The disk prompt leaves the Esc line in sight, which every message of a pair covers.
  r.drives.kernel->injectFault(FaultRule{DosCall::FindFirst, 'C', Fault::NotReady, 0, 1});
  r.keys.then([&] { EXPECT_EQ(r.text(16, 31, 23), "(Press 'Esc' To Cancel)"); })
      .press(keys::ENTER)
      .typedDuringWork(Key::ch('x'))
      .then([&] {
        EXPECT_EQ(r.text(13, 5, 72), "Source Path - " + (dir + "\\").substr(0, 58));
        EXPECT_EQ(r.text(13, 77, 2), " ║");
        EXPECT_EQ(r.text(11, 24, 12), "X.TXT       ");
        EXPECT_EQ(r.text(11, 46, 12), "X.TXT       ");
      })
      .press(keys::ENTER);
  EXPECT_EQ(r.compareAll(dir, "D:"), (CompareCount{1, 0}));
}

// The walk looks for a waiting key before each pair, which also runs the check placed there.
TEST(Compare, TheClockGoesOnBetweenPairs) {
  CompareRig r;
  for (const char* name : {"a.txt", "b.txt"}) {
    r.c().write(name, "same");
    r.d.write(name, "same");
  }
  r.keys.then([&] {
          r.clock.set(LocalTime{1989, 3, 7, 13, 5, 10, 0});
        })
      .typedDuringWork(Key::ch('x'))
      .then([&] { EXPECT_EQ(r.text(2, 66, 13), "  1:05:10 pm "); })
      .press(keys::ENTER);
  EXPECT_EQ(r.compareAll("C:", "D:"), (CompareCount{2, 0}));
}

TEST(Compare, EscBetweenPairsEndsWithTheCountSoFar) {
  CompareRig r;
  r.c().write("a.txt", "one");
  r.c().write("b.txt", "two");
  const Shown order = dosOrder(r.dos, "C:\\*.*");
  ASSERT_EQ(order.size(), 2u);
  // The first pair in directory order differs; Esc comes while the second is due.
  r.d.write(order[0] == "A.TXT" ? "a.txt" : "b.txt", "xxx");
  r.d.write(order[0] == "A.TXT" ? "b.txt" : "a.txt", order[0] == "A.TXT" ? "two" : "one");
  r.keys.press(keys::ESC).typedDuringWork(keys::ESC).press(keys::ENTER);
  EXPECT_EQ(r.compareAll("C:", "D:"), (CompareCount{0, 1}));
  EXPECT_EQ(r.shown, (Shown{"at 1", "summary 0 1"}));
}

// Subdirectories are no pairs, and a missing target on a fixed drive offers Enter and Esc
// only: F1 is ignored there.
TEST(Compare, MissingTargetOnAFixedDrive) {
  CompareRig r;
  r.c().write("gone.txt", "only here");
  r.c().makeDir("sub");
  r.d.makeDir("sub");
  r.keys.typedDuringWork(Key::ch('x'))
      .then([&] {
        EXPECT_EQ(r.text(16, 21, 41), "╔═══════════════════════════════════════╗");
        EXPECT_EQ(r.text(17, 29, 25), "TARGET FILE DOES NO EXIST");
        EXPECT_EQ(r.text(18, 26, 30), "PRESS ◄─┘ TO SKIP TO NEXT FILE");
        EXPECT_EQ(r.text(19, 24, 34), "OR 'Esc' TO CANCEL COMPARE PROCESS");
        EXPECT_EQ(r.text(20, 22, 39), std::string(39, ' '));
      })
      .press({keys::F1, keys::ENTER, keys::ENTER});
  EXPECT_EQ(r.compareAll("C:", "D:"), (CompareCount{0, 0}));
  EXPECT_EQ(r.shown, (Shown{"missing", "missing", "summary 0 0"}));
  EXPECT_FALSE(r.d.exists("gone.txt"));
}

// Enter skips the pair uncounted and goes on; Esc ends the walk there. Of two missing
// targets the first is never the last pair, whatever the directory order.
TEST(Compare, MissingTargetSkippedOrCancelling) {
  for (Key answer : {keys::ENTER, keys::ESC}) {
    CompareRig r;
    r.c().write("a.txt", "same");
    r.d.write("a.txt", "same");
    r.c().write("gone1.txt", "only here");
    r.c().write("gone2.txt", "only here");
    const bool aFirst = dosOrder(r.dos, "C:\\*.*").front() == "A.TXT";
    r.keys.press(answer);
    if (answer == keys::ENTER) {
      r.keys.press({keys::ENTER, keys::ENTER});
      EXPECT_EQ(r.compareAll("C:", "D:"), (CompareCount{1, 0}));
      EXPECT_EQ(r.shown, (Shown{"missing", "missing", "summary 1 0"}));
    } else {
      r.keys.press(keys::ENTER);
      EXPECT_EQ(r.compareAll("C:", "D:"), (CompareCount{aFirst ? 1u : 0u, 0}));
      EXPECT_EQ(r.shown, (Shown{"missing", aFirst ? "summary 1 0" : "summary 0 0"}));
    }
  }
}

// On A: and B: F1 tries the same pair again once another disk is in.
TEST(Compare, MissingTargetOnARemovableDrive) {
  struct Case {
    Key answer;
    CompareCount count;
    Shown shown;
  };
  const Case cases[] = {
      {keys::F1, {1, 0}, {"missing", "summary 1 0"}},
      {keys::ENTER, {0, 0}, {"missing", "summary 0 0"}},
      {keys::ESC, {0, 0}, {"missing", "summary 0 0"}},
  };
  for (const Case& c : cases) {
    CompareRig r('A');
    r.c().write("x.txt", "data");
    r.keys.typedDuringWork(Key::ch('x'))
        .then([&] {
          EXPECT_EQ(r.text(17, 29, 25), "TARGET FILE DOES NO EXIST");
          EXPECT_EQ(r.text(18, 26, 30), "PRESS ◄─┘ TO SKIP TO NEXT FILE");
          EXPECT_EQ(r.text(19, 23, 37), "'F1' TO INSERT NEW DISK AND TRY AGAIN");
          EXPECT_EQ(r.text(20, 24, 34), "OR 'Esc' TO CANCEL COMPARE PROCESS");
          r.d.write("x.txt", "data");  // the other disk
        })
        .press({c.answer, keys::ENTER});
    EXPECT_EQ(r.compareAll("C:", "A:"), c.count);
    EXPECT_EQ(r.shown, c.shown);
  }
}

TEST(Compare, MissingTargetOfOneFileCancels) {
  CompareRig r;
  r.c().write("s.bin", "s");
  r.keys.typedDuringWork(Key::ch('x'))
      .then([&] {
        EXPECT_EQ(r.text(16, 21, 35), "╔═════════════════════════════════╗");
        EXPECT_EQ(r.text(18, 23, 31), "PRESS ANY KEY TO CANCEL COMPARE");
      })
      .press({Key::ch('x'), keys::ENTER});
  EXPECT_EQ(r.compareOne("S.BIN", "T.BIN"), (CompareCount{0, 0}));
  EXPECT_EQ(r.shown, (Shown{"missing one", "summary 0 0"}));
}

// Open files, not counting directories: the layer keeps a few of those open between calls.
int openFiles() {
  int files = 0;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (!std::filesystem::is_directory(fd.path(), error) && !error) ++files;
  }
  return files;
}

// Enter repeats exactly the failed call; Esc ends with the summary and leaves no file open.
// The difference in the second block tells a retry of the right read from a restarted pair.
TEST(Compare, DiskPromptAtEveryRetryPoint) {
  struct Case {
    const char* what;
    DosCall call;
    char drive;
    int skip;
    Key answer;
    Shown shown;
  };
  const Key ENTER = keys::ENTER;
  const Key ESC = keys::ESC;
  const Shown retried{"disk prompt", "at 5,121", "summary 0 1"};
  const Shown givenUp{"disk prompt", "summary 0 0"};
  const Case cases[] = {
      {"find-first", DosCall::FindFirst, 'C', 0, ENTER, retried},
      {"find-first", DosCall::FindFirst, 'C', 0, ESC, givenUp},
      {"find-next", DosCall::FindNext, 'C', 0, ENTER, {"at 5,121", "disk prompt", "summary 0 1"}},
      {"find-next", DosCall::FindNext, 'C', 0, ESC, {"at 5,121", "disk prompt", "summary 0 1"}},
      {"open the source", DosCall::Open, 'C', 0, ENTER, retried},
      {"open the source", DosCall::Open, 'C', 0, ESC, givenUp},
      {"open the target", DosCall::Open, 'D', 0, ENTER, retried},
      {"open the target", DosCall::Open, 'D', 0, ESC, givenUp},
      {"read the source", DosCall::Read, 'C', 1, ENTER, retried},
      {"read the source", DosCall::Read, 'C', 1, ESC, givenUp},
      {"read the target", DosCall::Read, 'D', 1, ENTER, retried},
      {"read the target", DosCall::Read, 'D', 1, ESC, givenUp},
  };
  for (const Case& c : cases) {
    CompareRig r;
    r.c().write("a.bin", bytes(6000));
    r.d.write("a.bin", bytes(6000, {5121}));
    r.drives.kernel->injectFault(FaultRule{c.call, c.drive, Fault::NotReady, c.skip, 1});
    for (const std::string& step : c.shown) r.keys.press(step == "disk prompt" ? c.answer : ENTER);
    const int before = openFiles();
    const bool compared = c.shown.back() == "summary 0 1";
    EXPECT_EQ(r.compareAll("C:", "D:"), (CompareCount{0, compared ? 1u : 0u}))
        << c.what << " " << c.answer.code;
    EXPECT_EQ(r.shown, c.shown) << c.what << " " << c.answer.code;
    EXPECT_EQ(openFiles(), before) << c.what << " " << c.answer.code;
  }
}

TEST(Compare, TheTargetIsTheSourcesHostName) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> targets;  // host name, contents
    bool hardLink;  // the target a hard link of the source
    std::vector<Key> keys;
    Shown shown;
  };
  const Case cases[] = {
      // Both show as LONGNA~1.TXT in their directories, yet they are different files.
      {"an unrelated file under the same alias",
       {{"Long Name Two.txt", "same text"}},
       false,
       {keys::ENTER, keys::ENTER},
       {"missing", "summary 0 0"}},
      // A name that differs only in case is another file too.
      {"the source's host name in another case beside it",
       {{"Long Name Two.txt", "other text"}, {"long name one.TXT", "same text"}},
       false,
       {keys::ENTER, keys::ENTER},
       {"missing", "summary 0 0"}},
      // Read twice, the same file agrees with itself.
      {"the same host file", {}, true, {keys::ENTER}, {"summary 1 0"}},
  };
  for (const Case& c : cases) {
    CompareRig r;
    const auto source = r.c().write("src/Long Name One.txt", "same text");
    r.c().makeDir("dst");
    for (const auto& [name, contents] : c.targets)
      r.c().write(std::string("dst/") + name, contents);
    if (c.hardLink) std::filesystem::create_hard_link(source, r.c() / "dst/Long Name One.txt");
    if (!c.targets.empty()) {
      // The trap is set: the alias in the target directory is the first, unrelated file.
      ASSERT_EQ(r.dos.findFirst("C:\\DST\\LONGNA~1.TXT", searchattr::LISTING).value.size,
                std::string_view(c.targets.front().second).size())
          << c.what;
    }
    for (Key k : c.keys) r.keys.press(k);
    r.compareAll("C:\\SRC", "C:\\DST");
    EXPECT_EQ(r.shown, c.shown) << c.what;
    EXPECT_EQ(r.c().read("src/Long Name One.txt"), "same text") << c.what;
  }
}

// A read fills the front of a block; what an earlier, longer pair left behind it is never
// compared.
TEST(Compare, BytesBeyondTheReadAreNeverCompared) {
  CompareRig r;
  r.c().write("long.bin", bytes(5120, {}, 'a'));
  r.d.write("long.bin", bytes(5120, {}, 'b'));
  r.c().write("short.bin", bytes(100, {}, 'c'));
  r.d.write("short.bin", bytes(100, {}, 'c'));
  r.keys.press({keys::ESC, keys::ENTER});
  EXPECT_EQ(r.compareOne("LONG.BIN", "LONG.BIN"), (CompareCount{0, 1}));
  r.keys.press(keys::ENTER);
  EXPECT_EQ(r.compareOne("SHORT.BIN", "SHORT.BIN"), (CompareCount{1, 0}));
  EXPECT_EQ(r.shown, (Shown{"at 1", "summary 0 1", "summary 1 0"}));
}

TEST(Compare, NextDifferenceAtChunkAndBlockEdges) {
  struct Case {
    std::size_t n;
    std::vector<std::size_t> differing;  // indexes from 0
  };
  const Case cases[] = {
      {0, {}},
      {1, {0}},
      {150, {149}},
      {5120, {}},
      {5120, {99, 100}},
      {5120, {0, 5119}},
      {5120, {199, 200, 201}},
      {250, {98, 99, 100, 249}},
  };
  for (const Case& c : cases) {
    std::string source(c.n, 'a');
    std::string target(c.n, 'a');
    for (std::size_t i : c.differing) target[i] = 'b';
    std::vector<std::size_t> found;
    for (std::size_t at = nextDifference(source, target, 0); at < c.n;
         at = nextDifference(source, target, at + 1))
      found.push_back(at);
    EXPECT_EQ(found, c.differing) << c.n;
  }
}

TEST(Compare, PositionFieldKeepsEveryDigitItCan) {
  struct Case {
    uint64_t position;
    const char* shown;
  };
  const Case cases[] = {
      {1, "          1"},
      {5121, "      5,121"},
      {999'999'999, "999,999,999"},
      {1'000'000'000, "1,000,000,000"},
      {9'999'999'999, "9,999,999,999"},
      {10'000'000'000, "  9,765,625 K"},
  };
  for (const Case& c : cases) EXPECT_EQ(positionField(c.position), c.shown) << c.position;
}

}  // namespace
}  // namespace vqx::test
