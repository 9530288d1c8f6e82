#include "platform/printer/make_printer.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace vqx {
namespace {

// Where a --printer value sends a job; relative names are taken from the start directory,
// not from the directory the test runs in.
TEST(MakePrinter, Destinations) {
  test::TempDir start;
  test::TempDir elsewhere;
  start.makeDir("sub");
  struct Case {
    std::string destination;
    const test::TempDir* dir;
    const char* file;
  };
  const Case cases[] = {
      {"", &start, "printout.txt"},
      {"lpt1.prn", &start, "lpt1.prn"},
      {"sub/../sub/lpt1.prn", &start, "sub/lpt1.prn"},
      {(elsewhere / "abs.prn").string(), &elsewhere, "abs.prn"},
      {"|cat > piped", &start, "piped"},
      {"| cat > spaced", &start, "spaced"},
  };
  for (const Case& c : cases) {
    auto printer = makePrinter(c.destination, start.path().string());
    ASSERT_TRUE(printer) << c.destination;
    printer->beginJob();
    EXPECT_EQ(printer->print("x\r\n"), PrinterStatus::Ok) << c.destination;
    EXPECT_EQ(printer->endJob(), PrinterStatus::Ok) << c.destination;
    EXPECT_EQ(c.dir->read(c.file), "x\r\n") << c.destination;
  }
}

}  // namespace
}  // namespace vqx
