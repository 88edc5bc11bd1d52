// SPDX-License-Identifier: Apache-2.0
// Where the player puts screenshots and settings: the XDG conventions read
// from a home folder made for each test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "host/desktop/folders.h"
#include "host/kit/temporary_directory.h"

namespace vorbix::desktop {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary home folder, with the environment pointing at it.
class DesktopFolders : public testing::Test {
 protected:
  void SetUp() override {
    // The environment belongs to the whole process, so this also undoes what an earlier test set
    // or unset, and keeps the real user's XDG folders out of the results.
    setenv("HOME", home_.path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
  }
  void write_user_dirs(const fs::path& config, const std::string& text) {
    fs::create_directories(config);
    // The unnamed stream closes at the end of the statement, so the text is on disk before a test
    // reads it.
    std::ofstream(config / "user-dirs.dirs") << text;
  }
  const fs::path& home() const { return home_.path(); }

 private:
  host::TemporaryDirectory home_;
};

TEST_F(DesktopFolders, PicturesFolderAsXdgUserDirsNamesIt) {
  struct Case {
    const char* user_dirs;  // null: no file
    // An absolute path replaces the left side of operator/, so home() / "/srv/pictures" is just
    // "/srv/pictures".
    fs::path expected;      // relative: below HOME
  };
  const Case cases[] = {
      {nullptr, "Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Bilder"},
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "XDG_PICTURES_DIR=\"$HOME/My Pictures\"\n",
       "My Pictures"},
      {"XDG_PICTURES_DIR=\"/srv/pictures\"\n", "/srv/pictures"},
      // Set to the home folder itself, it is switched off: the usual folder.
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", "Pictures"},
      {"XDG_PICTURES_DIR=$HOME/Unquoted\n", "Pictures"},
  };
  for (const Case& c : cases) {
    // Clears the previous case's file; the cases share one home folder, and a null case must find
    // none.
    fs::remove_all(home() / ".config");
    if (c.user_dirs) write_user_dirs(home() / ".config", c.user_dirs);
    EXPECT_EQ(pictures_folder(), home() / c.expected) << (c.user_dirs ? c.user_dirs : "no file");
  }
}

TEST_F(DesktopFolders, ConfigHomeAndDataHomeWinOverHome) {
  const fs::path config = home() / "elsewhere";
  // The file lies in elsewhere, yet its $HOME still means the home folder: the expected result is
  // Shots below home(), not below config.
  write_user_dirs(config, "XDG_PICTURES_DIR=\"$HOME/Shots\"\n");
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  EXPECT_EQ(pictures_folder(), home() / "Shots");

  EXPECT_EQ(default_drive(), home() / ".local/share/vorbix/C");
  // XDG_DATA_HOME stands in for the whole .local/share part, so only vorbix/C is added to it.
  setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(default_drive(), fs::path("/data/vorbix/C"));
}

TEST_F(DesktopFolders, NoHomeNoFolders) {
  // SetUp has already unset both XDG variables, so no other base folder is left to fall back on.
  unsetenv("HOME");
  EXPECT_TRUE(pictures_folder().empty());
  EXPECT_TRUE(default_drive().empty());
}

// Debian's default-GM.sf2 is an alternatives link: followed when it leads to
// a soundfont, passed over when its package has gone and left it dangling.
TEST_F(DesktopFolders, SoundfontIsDebiansDefaultWhenItLeadsSomewhere) {
  const fs::path folder = home();
  std::ofstream(folder / "TimGM6mb.sf2") << "sf2";
  EXPECT_EQ(default_soundfont(folder), folder / "TimGM6mb.sf2");
  fs::create_symlink(folder / "gone.sf2", folder / "default-GM.sf2");
  EXPECT_EQ(default_soundfont(folder), folder / "TimGM6mb.sf2");
  std::ofstream(folder / "gone.sf2") << "sf2";
  EXPECT_EQ(default_soundfont(folder), folder / "default-GM.sf2");
}

}  // namespace
}  // namespace vorbix::desktop
