/*
 * Drives a printer device through a recording printer and compares the bytes and job ends that
 * reached it with what a real printer would have put on paper. Tables cover the line ends the
 * device adds by itself; scripted scenarios arm failures in advance and then check which bytes a
 * retry, a new print or a new job sends. The last test repeats the failures with a buffer, where
 * output is held back. Calls follow the order beginJob, print, endJob, and repeating a call that
 * reported NotReady is what makes it a retry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/printer/recording_printer.h"

namespace vqx {
namespace {

using namespace std::string_literals;

const std::string LINE80(80, 'x');
const std::string LINE81(81, 'x');

// What the device makes of one print at a width.
struct WidthCase {
  const char* what;
  int width;
  std::string bytes;
  // The recorded bytes, including each CR LF the device put in by itself.
  std::string paper;
};

TEST(PrinterDevice, LineWidth) {
  // The line end follows the character that fills the width at once, without waiting for another:
  // at width 4, "abc\fdefg" ends in CR LF though nothing comes after the g. CR, LF and form feed
  // each set the column back to 0; other control codes and a zero byte count as one column like a
  // letter. A width of 0 or less turns the line ends off.
  const WidthCase cases[] = {
      {"80 at 80: the device ends the line, the program's CR LF leaves an empty one", 80,
       LINE80 + "\r\n", LINE80 + "\r\n\r\n"},
      {"80 at 81", 81, LINE80 + "\r\n", LINE80 + "\r\n"},
      {"81 at 80", 80, LINE81 + "\r\n", LINE80 + "\r\nx\r\n"},
      {"81 at 81", 81, LINE81 + "\r\n", LINE81 + "\r\n\r\n"},
      {"79 at 80", 80, std::string(79, 'x') + "\r\n", std::string(79, 'x') + "\r\n"},
      {"no line end", 80, std::string(170, 'x'),
       LINE80 + "\r\n" + LINE80 + "\r\n" + std::string(10, 'x')},
      {"form feed starts the count again", 4, "ab\f\r\ncdefg", "ab\f\r\ncdef\r\ng"},
      {"form feed alone", 4, "abc\fdefg", "abc\fdefg\r\n"},
      {"line feed alone", 4, "abc\ndefg", "abc\ndefg\r\n"},
      {"carriage return alone", 4, "abc\rdefg", "abc\rdefg\r\n"},
      {"control codes take columns", 3, "\x1b\x01\x07z", "\x1b\x01\x07\r\nz"},
      {"bytes pass as they are", 3, "\xc4\xdb\x00\xff\x0c"s, "\xc4\xdb\x00\r\n\xff\x0c"s},
      {"width 0: no line ends of its own", 0, std::string(300, 'x'), std::string(300, 'x')},
      {"negative width", -5, std::string(300, 'x'), std::string(300, 'x')},
  };
  for (const WidthCase& c : cases) {
    RecordingPrinter printer;
    printer.beginJob();
    printer.setLineWidth(c.width);
    ASSERT_EQ(printer.print(c.bytes), PrinterStatus::Ok) << c.what;
    ASSERT_EQ(printer.endJob(), PrinterStatus::Ok) << c.what;
    ASSERT_EQ(printer.jobs().size(), 1u) << c.what;
    EXPECT_EQ(printer.jobs()[0].bytes, c.paper) << c.what;
    EXPECT_TRUE(printer.jobs()[0].ended) << c.what;
  }
}

TEST(PrinterDevice, DefaultWidthIs80) {
  // No width is set here, so the 81st x shows the default at work.
  RecordingPrinter printer;
  printer.beginJob();
  printer.print(LINE81);
  printer.endJob();
  EXPECT_EQ(printer.jobs().at(0).bytes, LINE80 + "\r\nx");
}

// The column runs on from print to print and within a job only.
TEST(PrinterDevice, ColumnAcrossPrintsAndJobs) {
  RecordingPrinter printer;
  printer.setLineWidth(8);
  printer.beginJob();
  printer.print("abcde");
  // The column is 5 after the first print, so f, g and h fill the line and "ij" starts the next.
  printer.print("fghij");
  printer.endJob();
  printer.beginJob();  // the width is kept, the column starts again
  printer.print("abcde");
  printer.print("fg");
  // The column is 7 here and h makes it 8, already past the new width of 4. The device must
  // therefore test for "at least the width"; a test for equality would miss this line end.
  printer.setLineWidth(4);  // narrower than the column: the next character ends the line
  printer.print("hi");
  printer.endJob();
  ASSERT_EQ(printer.jobs().size(), 2u);
  EXPECT_EQ(printer.jobs()[0].bytes, "abcdefgh\r\nij");
  EXPECT_EQ(printer.jobs()[1].bytes, "abcdefgh\r\ni");
}

// One step of a printer scenario, and the status it must report.
struct Step {
  enum Op { Begin, Print, End, FailPrints, FailEnds } op;
  std::string bytes = {};
  int count = 0;  // failures to arm
  // How many bytes a failing send still takes: with 3, "hello\r\n" leaves "lo\r\n" for the retry.
  std::size_t taken = 0;
  PrinterStatus want = PrinterStatus::Ok;
};

struct Scenario {
  const char* what;
  int width;
  std::vector<Step> steps;
  // What must have been recorded after the last step, in order, one entry for each job that sent
  // something.
  std::vector<RecordedJob> jobs;
};

Step begin() { return {Step::Begin}; }
Step print(std::string bytes, PrinterStatus want = PrinterStatus::Ok) {
  return {Step::Print, std::move(bytes), 0, 0, want};
}
Step end(PrinterStatus want = PrinterStatus::Ok) { return {Step::End, {}, 0, 0, want}; }
Step failPrints(int count, std::size_t taken) { return {Step::FailPrints, {}, count, taken}; }
Step failEnds(int count) { return {Step::FailEnds, {}, count}; }

constexpr PrinterStatus NOT_READY = PrinterStatus::NotReady;

TEST(PrinterDevice, NotReadyAndRetry) {
  // Printing the same bytes after a failure resumes them; different bytes drop the rest. With
  // width 4 and 2 bytes taken, "abcdef" leaves "ab" at column 2, so "XYZ" continues as "XY", a
  // line end and "Z". Where an end must not reach the printer, a failure is armed beforehand: it
  // stays unused by that end and shows up at the end of the next job that printed.
  const Scenario scenarios[] = {
      {"a retry sends only what was not taken",
       80,
       {begin(), failPrints(1, 3), print("hello\r\n", NOT_READY), print("hello\r\n"), end()},
       {{"hello\r\n", true}}},
      {"retried as often as it fails",
       80,
       {begin(), failPrints(3, 0), print("ab", NOT_READY), print("ab", NOT_READY),
        print("ab", NOT_READY), print("ab"), print("cd"), end()},
       {{"abcd", true}}},
      {"each failure takes what it can",
       80,
       {begin(), failPrints(2, 2), print("abcdef", NOT_READY), print("abcdef", NOT_READY),
        print("abcdef"), end()},
       {{"abcdef", true}}},
      {"a retry keeps the device's own line ends where they were",
       4,
       {begin(), failPrints(1, 5), print("abcdefgh", NOT_READY), print("abcdefgh"), print("ij"),
        end()},
       {{"abcd\r\nefgh\r\nij", true}}},
      {"another print gives the failed one up; the column counts what was taken",
       4,
       {begin(), failPrints(1, 2), print("abcdef", NOT_READY), print("XYZ"), end()},
       {{"abXY\r\nZ", true}}},
      {"the same bytes after a success are a new print",
       80,
       {begin(), print("ab"), print("ab"), end()},
       {{"abab", true}}},
      {"ending after a failed print keeps what was taken and asks nothing more",
       80,
       {begin(), failPrints(1, 2), failEnds(1), print("abcdef", NOT_READY), end(), begin(),
        print("next"), end(NOT_READY), end()},
       {{"ab", true}, {"next", true}}},
      {"a failed end is retried by ending again",
       80,
       {begin(), print("abc"), failEnds(2), end(NOT_READY), end(NOT_READY), end()},
       {{"abc", true}}},
      {"a failed end is given up by the next job",
       80,
       {begin(), print("abc"), failEnds(1), end(NOT_READY), begin(), print("d"), end()},
       {{"abc", true}, {"d", true}}},
      {"or by a print, which starts a new job",
       80,
       {begin(), print("abc"), failEnds(1), end(NOT_READY), print("d"), end()},
       {{"abc", true}, {"d", true}}},
      {"a job that prints nothing leaves no trace and cannot fail",
       80,
       {failEnds(1), begin(), print(""), end(), begin(), print("x"), end(NOT_READY), end()},
       {{"x", true}}},
      {"beginning a job ends one left open",
       80,
       {begin(), print("abc"), begin(), print("d"), end()},
       {{"abc", true}, {"d", true}}},
  };
  for (const Scenario& s : scenarios) {
    RecordingPrinter printer;
    printer.setLineWidth(s.width);
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
      const Step& step = s.steps[i];
      // Beginning a job and arming failures report no status, so these steps keep Ok, which is
      // also the default a Step wants.
      PrinterStatus got = PrinterStatus::Ok;
      switch (step.op) {
        case Step::Begin:
          printer.beginJob();
          break;
        case Step::Print:
          got = printer.print(step.bytes);
          break;
        case Step::End:
          got = printer.endJob();
          break;
        case Step::FailPrints:
          printer.failNextPrints(step.count, step.taken);
          break;
        case Step::FailEnds:
          printer.failNextEnds(step.count);
          break;
      }
      EXPECT_EQ(got, step.want) << s.what << ", step " << i + 1;
    }
    // The count has to match before the loop below indexes both lists.
    ASSERT_EQ(printer.jobs().size(), s.jobs.size()) << s.what;
    for (std::size_t j = 0; j < s.jobs.size(); ++j) {
      EXPECT_EQ(printer.jobs()[j].bytes, s.jobs[j].bytes) << s.what << ", job " << j + 1;
      EXPECT_EQ(printer.jobs()[j].ended, s.jobs[j].ended) << s.what << ", job " << j + 1;
    }
  }
}

// A buffered device holds a job's output until a buffer's worth is there, a flush, or the
// job's end; a failed send is retried as an unbuffered one is, and a failed flush loses
// nothing.
TEST(PrinterDevice, HeldOutputGoesOutWhenTheBufferFillsOnFlushAndAtTheEnd) {
  RecordingPrinter printer(8);
  // Before the first bytes go out there may be no job to index, which counts as nothing sent. The
  // test stays within one job, so entry 0 is the right one throughout.
  const auto sent = [&] { return printer.jobs().empty() ? "" : printer.jobs()[0].bytes; };
  printer.beginJob();
  EXPECT_EQ(printer.print("abc"), PrinterStatus::Ok);
  EXPECT_EQ(sent(), "");
  // 3 held bytes and 5 new ones reach the buffer size of 8, so they go out together.
  EXPECT_EQ(printer.print("defgh"), PrinterStatus::Ok);
  EXPECT_EQ(sent(), "abcdefgh");
  EXPECT_EQ(printer.print("ij"), PrinterStatus::Ok);
  EXPECT_EQ(sent(), "abcdefgh");
  EXPECT_EQ(printer.flush(), PrinterStatus::Ok);
  EXPECT_EQ(sent(), "abcdefghij");

  // The eight letters fill the buffer and are sent at once, but only "klm" is taken. The retry
  // sends the other five without waiting for a full buffer again.
  printer.failNextPrints(1, 3);
  EXPECT_EQ(printer.print("klmnopqr"), PrinterStatus::NotReady);
  EXPECT_EQ(sent(), "abcdefghijklm");
  EXPECT_EQ(printer.print("klmnopqr"), PrinterStatus::Ok);
  EXPECT_EQ(sent(), "abcdefghijklmnopqr");

  EXPECT_EQ(printer.print("xy"), PrinterStatus::Ok);
  printer.failNextPrints(1, 0);
  EXPECT_EQ(printer.flush(), PrinterStatus::NotReady);
  // Unlike a failed print, a failed flush is not given up by different bytes: "z" joins the held
  // "xy", and the end of the job sends all three.
  EXPECT_EQ(printer.print("z"), PrinterStatus::Ok);
  EXPECT_EQ(printer.endJob(), PrinterStatus::Ok);
  EXPECT_EQ(sent(), "abcdefghijklmnopqrxyz");
  EXPECT_TRUE(printer.jobs()[0].ended);
}

}  // namespace
}  // namespace vqx
