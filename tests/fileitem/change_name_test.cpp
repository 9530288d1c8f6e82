// Change Name: the rename to a lower-case host name and the entry it leaves, the names that
// are taken (also by a host name differing only in case) or refused, corrected in the open
// prompt, and the write prompt.

#include <gtest/gtest.h>

#include <set>

#include "file_item_rig.h"

namespace vqx::test {
namespace {

const std::string TAKEN = "DIRECTORY OR FILE WITH THIS NAME ALREADY EXISTS - TRY ANOTHER";
const std::string INVALID =
    std::string(15, ' ') + "INVALID FILE NAME - TRY ANOTHER" + std::string(15, ' ');

struct NameRun {
  ItemRig rig;
  int pos = 0;

  NameRun() {
    rig.c().write("old.txt", "old");
    rig.c().write("other.txt", "other");
    rig.c().makeDir("sub");
  }
  void open() { pos = rig.open("OLD.TXT"); }
  std::set<std::string> hostNames() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(rig.drives.c.path()))
      names.insert(entry.path().filename().string());
    return names;
  }
  std::optional<Resume> changeName() { return rig.choose(FileMenuItem::ChangeName); }
};

TEST(ChangeName, RenamesToTheTypedNameInLowerCase) {
  struct Case {
    const char* typed;
    const char* hostName;
    const char* listed;
  };
  const Case cases[] = {
      {"new.txt", "new.txt", "NEW.TXT"},
      {"NEW.", "new", "NEW"},
      {"A1$", "a1$", "A1$"},
  };
  for (const Case& c : cases) {
    NameRun t;
    t.open();
    t.rig.keys
        .then([&] {
          EXPECT_EQ(t.rig.text(12, 16, 35), "  ENTER NEW FILE NAME AND PRESS ◄─┘");
          EXPECT_EQ(t.rig.text(14, 27, 12), std::string(12, ' '));
        })
        .type(c.typed)
        .press(keys::ENTER)
        .then(
            [&] { EXPECT_EQ(t.rig.text(17, 15, 40), "FILE RENAMED - PRESS ANY KEY TO CONTINUE"); })
        .press(Key::ch(' '));
    EXPECT_EQ(t.changeName(), Resume::MenuKeys) << c.typed;
    EXPECT_EQ(t.hostNames(), (std::set<std::string>{c.hostName, "other.txt", "sub"})) << c.typed;
    EXPECT_EQ(t.rig.c().read(c.hostName), "old") << c.typed;
    EXPECT_EQ(t.rig.browser.model.fileName(t.pos).field(), fitName(c.listed)) << c.typed;
    // The line beside the menu shows the new name at once, still highlighted.
    EXPECT_EQ(t.rig.text(7 + t.pos, 20, 12), fitName(c.listed)) << c.typed;
    EXPECT_EQ(t.rig.attr(7 + t.pos, 20), t.rig.roles.bar.attr()) << c.typed;
    EXPECT_EQ(t.rig.boxes.depth(), 0) << c.typed;
  }
}

// A taken or refused name keeps the prompt open with the typed name; the next key closes the
// message and edits the name; Esc gives up without touching any file.
TEST(ChangeName, RefusedNamesStayInTheOpenPrompt) {
  struct Case {
    const char* what;
    const char* typed;
    const std::string& message;
  };
  const Case cases[] = {
      {"another file", "OTHER.TXT", TAKEN},
      {"a directory", "SUB", TAKEN},
      {"its own name", "OLD.TXT", TAKEN},
      {"a host name differing in case only, made after the listing", "TAKEN.TXT", TAKEN},
      {"a device", "CON", INVALID},
      {"a device with an extension", "NUL.TXT", INVALID},
  };
  for (const Case& c : cases) {
    NameRun t;
    t.open();
    t.rig.c().write("Taken.TXT", "taken");
    t.rig.keys.type(c.typed)
        .press(keys::ENTER)
        .then([&] {
          EXPECT_EQ(t.rig.text(17, 10, 61), c.message) << c.what;
          EXPECT_EQ(t.rig.text(14, 27, 12), fitName(c.typed)) << c.what;
          EXPECT_EQ(t.rig.speaker.tones.back(), (Tone{600, 1})) << c.what;
        })
        .press(keys::BACKSPACE)
        .then([&] {
          EXPECT_NE(t.rig.text(17, 10, 61), c.message) << c.what;
          EXPECT_EQ(t.rig.text(14, 27, 12),
                    fitName(std::string(c.typed).substr(0, std::string(c.typed).size() - 1)))
              << c.what;
        })
        .press(keys::ESC);
    EXPECT_EQ(t.changeName(), Resume::MenuKeys) << c.what;
    EXPECT_EQ(t.hostNames(), (std::set<std::string>{"old.txt", "other.txt", "sub", "Taken.TXT"}))
        << c.what;
    EXPECT_EQ(t.rig.c().read("Taken.TXT"), "taken") << c.what;
    EXPECT_EQ(t.rig.browser.model.fileName(t.pos).field(), fitName("OLD.TXT")) << c.what;
    EXPECT_EQ(t.rig.boxes.depth(), 0) << c.what;
  }
}

TEST(ChangeName, ACorrectedNameIsTriedAgain) {
  NameRun t;
  t.open();
  t.rig.keys.type("OTHER.TXT")
      .press(keys::ENTER)
      .then([&] { EXPECT_EQ(t.rig.text(17, 10, 61), TAKEN); })
      .press({keys::BACKSPACE, keys::BACKSPACE, keys::BACKSPACE})
      .type("DOC")
      .press(keys::ENTER)
      .then([&] { EXPECT_EQ(t.rig.text(17, 15, 40), "FILE RENAMED - PRESS ANY KEY TO CONTINUE"); })
      .press(Key::ch(' '));
  EXPECT_EQ(t.changeName(), Resume::MenuKeys);
  EXPECT_EQ(t.rig.c().read("other.doc"), "old");
  EXPECT_EQ(t.rig.c().read("other.txt"), "other");
}

// The open directory gone from under the list, once the DOS layer has looked at its parent
// again: the path of the new name no longer exists.
TEST(ChangeName, AVanishedDirectoryRefusesTheName) {
  NameRun t;
  t.rig.c().write("sub/in.txt", "in");
  t.rig.show("C:\\SUB\\*.*");
  t.pos = t.rig.filePos("IN.TXT");
  t.rig.highlightFile(t.pos);
  t.rig.menus.drawFileMenu();
  std::filesystem::rename(t.rig.c() / "sub", t.rig.c() / "moved");
  dosOrder(t.rig.dos, "C:\\*.*");
  t.rig.keys.type("NEW.TXT")
      .press(keys::ENTER)
      .then([&] { EXPECT_EQ(t.rig.text(17, 10, 61), INVALID); })
      .press(keys::ESC);
  EXPECT_EQ(t.changeName(), Resume::MenuKeys);
  EXPECT_EQ(t.rig.c().read("moved/in.txt"), "in");
}

// Enter at the write prompt renames with the same name; Esc leaves everything as it was. A
// file removed from under the list is no name fault.
TEST(ChangeName, WritePrompt) {
  struct Case {
    const char* what;
    bool writeProtected;
    Key answer;
    bool renamed;
  };
  const Case cases[] = {
      {"write-protected, Enter", true, keys::ENTER, true},
      {"write-protected, Esc", true, keys::ESC, false},
      {"file gone, Esc", false, keys::ESC, false},
  };
  for (const Case& c : cases) {
    NameRun t;
    t.open();
    if (c.writeProtected)
      t.rig.drives.kernel->injectFault(FaultRule{DosCall::Rename, 'C', Fault::WriteProtected});
    else
      std::filesystem::remove(t.rig.c() / "old.txt");
    t.rig.keys.type("NEW.TXT")
        .press(keys::ENTER)
        .then([&] {
          EXPECT_EQ(t.rig.text(12, 15, 36), "DISK NOT READY OR IS WRITE PROTECTED") << c.what;
        })
        .press(c.answer);
    if (c.renamed) t.rig.keys.press(Key::ch(' '));
    EXPECT_EQ(t.changeName(), Resume::MenuKeys) << c.what;
    EXPECT_EQ(t.rig.exists("new.txt"), c.renamed) << c.what;
    EXPECT_EQ(t.rig.browser.model.fileName(t.pos).text(), c.renamed ? "NEW.TXT" : "OLD.TXT")
        << c.what;
    EXPECT_EQ(t.rig.boxes.depth(), 0) << c.what;
  }
}

}  // namespace
}  // namespace vqx::test
