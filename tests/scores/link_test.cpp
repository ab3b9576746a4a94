// "Highscores.txt" as a symbolic link: the player's own link to the player's
// own table is followed both ways and stays a link; any other is refused by
// the recording and by the viewer alike, and what it points to is untouched.
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "gfx/testing.h"
#include "scorefolder.h"
#include "scores/scores.h"
#include "scores/tablefile.h"
#include "watchdog.h"

namespace {

namespace kit = canvas::testing;

const std::string& table = ninescores;
// Root may give a file to any numeric id, so no account with this one need exist.
constexpr uid_t otheruser = 64103;

bool islink(const char* path) {
  struct stat info {};
  // lstat looks at the link itself; stat would follow it and never report a link.
  return lstat(path, &info) == 0 && S_ISLNK(info.st_mode);
}

struct followedlink {
  const char* what;
  std::string target;   // as the link names it, from the test's folder
  bool readonlyfolder;  // the link's own folder takes no new file
};

class TableLink : public ScoreFolder {};

TEST_F(TableLink, ThePlayersOwnLinkIsFollowedAndStaysALink) {
  const std::string stowed = folder() + "-dotfiles";
  ASSERT_EQ(mkdir(stowed.c_str(), 0700), 0);
  // substr(5) drops a five-character parent such as "/tmp/", so the test's folder must lie
  // directly in one: /tmp/x-dotfiles becomes ../x-dotfiles, which is resolved from the link's
  // folder.
  const followedlink links[] = {
      {"an absolute link", stowed + "/Highscores.txt", false},
      {"a relative link", "../" + stowed.substr(5) + "/Highscores.txt", false},
      {"a link in a read-only folder", stowed + "/Highscores.txt", true},
  };
  setplayer("NEW");
  for (const auto& l : links) {
    SCOPED_TRACE(l.what);
    writefile(stowed + "/Highscores.txt", table);
    ino_t before = inodeof(stowed + "/Highscores.txt");
    ASSERT_EQ(symlink(l.target.c_str(), "Highscores.txt"), 0);
    // Only the link's folder is closed; the table's folder stays writable, so the table can still
    // be replaced there by a rename.
    if (l.readonlyfolder) chmod(folder().c_str(), 0555);
    outcome recorded = runbounded([] { recordscore(2, 45); }, 30);
    chmod(folder().c_str(), 0700);
    EXPECT_TRUE(recorded.exitedwith(0)) << recorded.err;
    // A rename onto the link's own name would have left a regular file here instead.
    EXPECT_TRUE(islink("Highscores.txt"));
    EXPECT_EQ(readtable(readfile(stowed + "/Highscores.txt"))[tableposition(2, 2)],
              (score{"NEW", 45}));
    // Writing in place would keep the inode; a new one shows that another file took the table's
    // name.
    EXPECT_NE(inodeof(stowed + "/Highscores.txt"), before) << "not replaced as a whole";
    EXPECT_TRUE(std::filesystem::exists(stowed + "/Highscores.txt.lock"));
    // Removes the link and not its target; otherwise the next symlink would fail because the name
    // exists.
    std::filesystem::remove("Highscores.txt");
  }
  std::filesystem::remove_all(stowed);
}

struct refusedlink {
  const char* what;
  std::function<void()> make;
  const char* cause;
};

TEST_F(TableLink, AnyOtherLinkIsRefusedAndWhatItNamesIsUntouched) {
  // The chain ends at the player's own regular file, so the second link alone is what gets it
  // refused.
  std::vector<refusedlink> refused = {
      {"a link to a link",
       [] {
         writefile("real.txt", table);
         symlink("real.txt", "middle");
         symlink("middle", "Highscores.txt");
       },
       "a symbolic link to another link, not followed"},
  };
  if (geteuid() == 0) {
    refused.push_back({"another user's link to the player's file",
                       [] {
                         writefile("real.txt", table);
                         symlink("real.txt", "Highscores.txt");
                         // lchown changes the owner of the link itself; chown would follow it to
                         // real.txt.
                         lchown("Highscores.txt", otheruser, otheruser);
                       },
                       "a symbolic link of another user, not followed"});
    refused.push_back({"the player's link to another user's file",
                       [] {
                         writefile("real.txt", table);
                         chown("real.txt", otheruser, otheruser);
                         symlink("real.txt", "Highscores.txt");
                       },
                       "a symbolic link to another user's file, not followed"});
  } else {
    std::printf("skipped the links of another user: making them needs root\n");
  }
  setplayer("NEW");
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    c.make();
    outcome recorded = runbounded([] { recordscore(2, 45); }, 30);
    EXPECT_TRUE(recorded.exitedwith(1));
    EXPECT_NE(recorded.err.find(std::string("letrivo: Highscores.txt: ") + c.cause),
              std::string::npos)
        << recorded.err;
    EXPECT_EQ(readfile("real.txt"), table);
    EXPECT_TRUE(islink("Highscores.txt"));
    outcome viewed = runbounded(showviewer, 30);
    // 31 is the length of the expected line with its newline, so whatever the viewer prints after
    // it is ignored.
    EXPECT_EQ(viewed.err.substr(0, 31), "shown: No Highscores Available\n");
    // Removing a name that does not exist is no error, so one list serves each case, though only
    // the first makes "middle".
    for (const char* name : {"Highscores.txt", "middle", "real.txt", "real.txt.lock"}) {
      std::filesystem::remove(name);
    }
  }
}

}  // namespace
