// The run file is only ever in one of two states the launcher can rely on: the two-line
// reset form, or a complete Run. Both are written whole in its staging file before they take
// its place, so neither a Run given up at a disk prompt nor the end of the program run in the
// middle of one leaves a half-written list of commands to run.

#include "fileitem/run_file.h"

#include <string_view>

#include "browser/browser.h"
#include "dos/created_file.h"
#include "fileitem/file_path.h"
#include "platform/dos/text_lines.h"
#include "platform/shell/batch_line.h"
#include "prompts/disk_prompts.h"
#include "prompts/disk_steps.h"
#include "screen/box_scope.h"

namespace vqx {

namespace {

constexpr std::string_view LAUNCHER = "VRNQDEXA.BAT";
constexpr std::string_view RUN_FILE = "VRNQDEXB.BAT";
constexpr std::array<std::string_view, 2> RESET_LINES = {"ECHO OFF", "REM"};

constexpr MessageBox NOT_SET_UP({13, 8, 4, 64}, Beep::Half,
                                {14, 10,
                                 "SYSTEM NOT SET UP TO RUN FILES - SEE VORNIQUADEX  USER GUIDE"},
                                {15, 27, "PRESS ANY KEY TO CONTINUE"});
constexpr MessageBox CANNOT_RUN({13, 24, 4, 39}, Beep::Half,
                                {14, 26, "CAN ONLY RUN PROGRAM OR BATCH FILES"},
                                {15, 31, "PRESS ANY KEY TO CONTINUE"});
constexpr MessageBox RESTART_QUESTION({13, 10, 4, 60}, Beep::Half,
                                      {14, 12,
                                       "DO YOU WANT VORNIQUADEX  TO RESTART AUTOMATICALLY (Y/N)?"},
                                      {15, 19, "(PRESS 'Esc' TO CANCEL RUNNING THIS FILE)"});

enum class RunKind { Program, Batch };

// The extension is what follows a dot within the first nine positions of the name field;
// only all-upper or all-lower COM, EXE and BAT may run.
std::optional<RunKind> runKindOf(std::string_view nameField) {
  std::size_t dot = std::string_view::npos;
  for (std::size_t i = 0; i < 9 && i < nameField.size(); ++i) {
    if (nameField[i] == ' ') break;
    if (nameField[i] == '.') {
      dot = i;
      break;
    }
  }
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view ext = nameField.substr(dot + 1, 3);
  if (ext == "BAT" || ext == "bat") return RunKind::Batch;
  if (ext == "COM" || ext == "com" || ext == "EXE" || ext == "exe") return RunKind::Program;
  return std::nullopt;
}

// Writing the run file: every call is retried at the write prompt until it works or the
// user gives up. The Run is written as the run file's staging file and takes the run file's
// place only once complete; however the writing ends before that, the staging file goes.
class RunFileWriter {
 public:
  RunFileWriter(Ui& ui, DosServices& dos) : ui_(ui), dos_(dos), file_(dos) {}

  bool create() {
    return retryDiskStep(ui_, diskWritePrompt, [&] { return file_.stage(RUN_FILE).ok(); });
  }
  bool write(std::string_view line) {
    return retryDiskStep(ui_, diskWritePrompt,
                         [&] { return dos_.writeLine(*file_.handle(), line).ok(); });
  }
  bool complete() {
    return retryDiskStep(ui_, diskWritePrompt, [&] { return file_.replace(); });
  }
  // Best effort: the user has already given the Run up at a prompt.
  void discard() {
    if (file_.owned()) file_.remove();
  }

 private:
  Ui& ui_;
  DosServices& dos_;
  CreatedFile file_;
};

// The reset form, written without prompts: at start a failure has its own screen, and after
// a given-up Run the user has already been asked.
bool writeResetForm(DosServices& dos) { return replaceWithLines(dos, RUN_FILE, RESET_LINES); }

bool readLauncher(DosServices& dos, std::array<std::string, 3>& lines) {
  const DosReply<uint16_t> opened = dos.openHandle(LAUNCHER, OpenMode::Read);
  if (!opened.ok()) return false;
  bool complete = true;
  for (std::string& line : lines) {
    const DosReply<bool> read = dos.readLine(opened.value, line);
    if (!read.ok() || !read.value) {
      complete = false;
      break;
    }
  }
  dos.closeHandle(opened.value);
  return complete;
}

// Enter goes on without Run, Esc ends the program; nothing else counts.
bool runFilesUnavailable(Ui& ui) {
  ui.screen.clearScreen(0x07);
  ui.write(10, 8, "UNABLE TO ACCESS RUN BATCH FILES - SEE VORNIQUADEX  USER GUIDE", 0x07);
  ui.write(12, 12, "PRESS ◄─┘ TO CONTINUE OR 'Esc' TO CANCEL THE PROGRAM", 0x07);
  ui.beep(Beep::Full);
  if (ui.waitFor({keys::ENTER, keys::ESC}) == keys::ENTER) return true;
  ui.screen.clearScreen(0x07);
  return false;
}

// The selected batch file's lines, copied whole: a line longer than a DOS text line is never
// split into two commands, and every line end becomes CR LF. The copy ends at a Ctrl+Z, DOS's
// end-of-file mark that old editors left at the end, or the restart lines after it would
// never run.
bool copyBatchLines(Ui& ui, DosServices& dos, const std::string& path, RunFileWriter& out) {
  std::optional<uint16_t> in;
  if (!retryDiskStep(ui, diskWritePrompt, [&] {
        const DosReply<uint16_t> opened = dos.openHandle(path, OpenMode::Read);
        if (opened.ok()) in = opened.value;
        return opened.ok();
      }))
    return false;
  std::array<uint8_t, 4096> buffer{};
  LineSplitter splitter(BATCH_TEXT);
  bool ok = true;
  while (ok && !splitter.ended()) {
    uint16_t got = 0;
    ok = retryDiskStep(ui, diskWritePrompt, [&] {
      const DosReply<uint16_t> read = dos.readToBuffer(*in, buffer);
      got = read.value;
      return read.ok();
    });
    if (!ok || got == 0) break;
    std::span<const uint8_t> rest(buffer.data(), got);
    while (ok) {
      const std::optional<std::string> line = splitter.next(rest);
      if (!line) break;
      ok = out.write(*line);
    }
  }
  if (ok)
    if (const std::optional<std::string> last = splitter.finish()) ok = out.write(*last);
  dos.closeHandle(*in);
  return ok;
}

// The name field alone starts the file wherever the batch runner reads it as that very
// file's name. Any other name (`@X.EXE` would run X.EXE quietly, `ECHO.EXE` print "EXE",
// `VRNQDEX.EXE` start this program again) is written as the file's full DOS path, which DOS
// takes as a command and which neither a built-in nor the quiet marker begins with.
std::string commandLine(const DirectoryModel& model, int pos) {
  const DosName& name = model.fileName(pos);
  return startsOnlyFile(name.field(), name.text()) ? name.field() : filePath(model, pos);
}

bool writeRun(Browser& b, const RunSetup& setup, RunKind kind, bool restart, RunFileWriter& out) {
  const int pos = b.highlightedFile();
  if (!out.create()) return false;
  if (kind == RunKind::Program) {
    // "C:" for a root, whose directory is "\"; "C:\UTIL" below it.
    const std::string dir = b.model.openDirectoryPath();
    const std::string path = dir.size() == 2 ? "\\" : dir.substr(2);
    for (const std::string& line :
         {std::string("ECHO OFF"), dir.substr(0, 2), "CD " + path, commandLine(b.model, pos)})
      if (!out.write(line)) return false;
  } else if (!copyBatchLines(b.ui, b.dos, filePath(b.model, pos), out)) {
    return false;
  }
  if (restart) {
    for (const std::string& line : setup.launcherLines)
      if (!out.write(line)) return false;
    if (!out.write(LAUNCHER)) return false;
  }
  return out.complete();
}

// The questions and the run file: true once the run file holds the Run.
bool writeChosenRun(Browser& b, const RunSetup& setup) {
  Ui& ui = b.ui;
  const BoxScope boxes(ui.boxes);
  if (!setup.runReady) {
    ui.tell(NOT_SET_UP);
    return false;
  }
  const std::optional<RunKind> kind = runKindOf(b.model.fileName(b.highlightedFile()).text());
  if (!kind) {
    ui.tell(CANNOT_RUN);
    return false;
  }
  ui.show(RESTART_QUESTION);
  const Key answer =
      ui.waitFor({Key::ch('Y'), Key::ch('y'), Key::ch('N'), Key::ch('n'), keys::ESC});
  if (answer == keys::ESC) return false;
  const bool restart = answer.code == 'Y' || answer.code == 'y';

  RunFileWriter out(ui, b.dos);
  if (writeRun(b, setup, *kind, restart, out)) return true;
  // The reset form again, should the given-up replacement have taken it already.
  out.discard();
  writeResetForm(b.dos);
  return false;
}

}  // namespace

bool checkRunSetup(Ui& ui, DosServices& dos, RunSetup& setup) {
  setup.runReady = false;
  setup.resetFailed = false;
  if (!readLauncher(dos, setup.launcherLines)) return true;
  if (writeResetForm(dos)) {
    setup.runReady = true;
    return true;
  }
  setup.resetFailed = true;
  return runFilesUnavailable(ui);
}

RunOutcome runFile(Browser& b, const RunSetup& setup) {
  if (!writeChosenRun(b, setup)) return RunOutcome::Abandoned;
  b.ui.screen.clearScreen(0x07);
  return RunOutcome::Written;
}

}  // namespace vqx
