// SPDX-License-Identifier: Apache-2.0
// Opening beneath a directory: no symbolic link leads anywhere, with the
// kernel's openat2 and with the walk that stands in where it is missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/platform/beneath.h"
#include "tests/unit/host_test_support.h"

namespace vorbix::host {
namespace {

namespace fs = std::filesystem;

// Runs each test once per Resolution against a scratch tree. The drive is a subdirectory of
// `outside_`, so a link to "../x" made in the drive's top directory points at a file in `outside_`
// that the tests can look for. Opens go through a descriptor of the drive, not through its path.
class Beneath : public ::testing::TestWithParam<Resolution> {
 protected:
  Beneath() {
    fs::create_directories(inside_ / "sub");
    test::write_bytes(inside_ / "sub" / "ok.dat", {7});
    test::write_bytes(outside_ / "victim.dat", {1});
    directory_ = Fd(::open(inside_.c_str(), O_RDONLY | O_DIRECTORY));
  }
  Fd open(const std::string& relative, int flags) {
    // The mode 0666 matters only when `flags` has O_CREAT.
    return open_regular_beneath(directory_.get(), relative, flags, 0666, GetParam());
  }
  // `scratch_` must stay declared before the two paths: members are initialised in declaration
  // order, and both paths are built from it.
  test::ScratchDir scratch_;
  fs::path inside_ = scratch_.path() / "drive";
  fs::path outside_ = scratch_.path();
  Fd directory_;
};

TEST_P(Beneath, NoLinkIsFollowedDanglingOrNot) {
  struct Link {
    const char* name;  // inside the drive
    std::string target;
  };
  // A relative target is resolved from the directory that holds the link: "../../deep.dat" in sub
  // climbs to the drive, then to `outside_`, and would make deep.dat there.
  const Link links[] = {
      {"relative", "../outside.dat"},                      // dangling, relative
      {"absolute", (outside_ / "absolute.dat").string()},  // dangling, absolute
      {"chain", "chain2"},                                 // a link to a link out
      {"chain2", "../chained.dat"},                        //
      {"victim", "../victim.dat"},                         // an existing file outside
      {"inner", "sub/ok.dat"},                             // even one that stays inside
      {"dir", outside_.string()},                          // a directory out
      {"sub/deep", "../../deep.dat"},                      // deeper down
  };
  for (const Link& link : links) fs::create_symlink(link.target, inside_ / link.name);

  // "dir/victim.dat" has its link in the middle of the path, so refusing a link only as the last
  // component would not be enough.
  for (const char* name :
       {"relative", "absolute", "chain", "victim", "inner", "dir/victim.dat", "sub/deep"}) {
    // The last flag set does the most harm if a link is followed: it creates a dangling target and
    // empties an existing one.
    for (int flags : {O_RDONLY, O_WRONLY, O_WRONLY | O_CREAT | O_TRUNC}) {
      EXPECT_FALSE(open(name, flags)) << name << " flags " << flags;
    }
  }
  // These are the targets of the dangling links. A failed open is not proof enough, since a file
  // could have been created before the refusal.
  for (const char* made : {"outside.dat", "absolute.dat", "chained.dat", "deep.dat"}) {
    EXPECT_FALSE(fs::exists(outside_ / made)) << made;
  }
  // The byte is still there, so no open truncated the file through its link.
  EXPECT_EQ(test::read_bytes(outside_ / "victim.dat"), std::vector<uint8_t>{1});
}

TEST_P(Beneath, OpensPlainFilesAndCreatesNewOnes) {
  const Fd read = open("sub/ok.dat", O_RDONLY);
  ASSERT_TRUE(read);
  char byte = 0;
  EXPECT_EQ(read_all(read.get(), &byte, 1), 1u);
  EXPECT_EQ(byte, 7);

  Fd created = open("sub/new.dat", O_WRONLY | O_CREAT | O_TRUNC);
  ASSERT_TRUE(created);
  EXPECT_EQ(write_all(created.get(), "abc", 3), 3u);
  // Closed by hand so that its result is checked and the file is finished before it is read back.
  EXPECT_TRUE(created.close());
  EXPECT_EQ(test::read_bytes(inside_ / "sub" / "new.dat"), (std::vector<uint8_t>{'a', 'b', 'c'}));
}

TEST_P(Beneath, RefusesWhatIsNotARegularFileWithoutWaiting) {
  VORBIX_SKIP_ON_EMULATED_FILES();
  ASSERT_EQ(::mkfifo((inside_ / "fifo").c_str(), 0600), 0);
  // A blocking open for writing would wait for a reader forever.
  for (int flags : {O_RDONLY, O_WRONLY, O_WRONLY | O_CREAT | O_TRUNC}) {
    EXPECT_FALSE(open("fifo", flags)) << flags;
  }
  // A directory, an empty path and an absolute path are refused too. The absolute one matters
  // because plain openat ignores its directory descriptor for such a path.
  EXPECT_FALSE(open("sub", O_RDONLY));
  EXPECT_FALSE(open("", O_RDONLY));
  EXPECT_FALSE(open("/etc/passwd", O_RDONLY));
}

// The suffix names the resolution in the test output; `automatic` appears there as "openat2".
INSTANTIATE_TEST_SUITE_P(Resolutions, Beneath,
                         ::testing::Values(Resolution::automatic, Resolution::walk),
                         [](const ::testing::TestParamInfo<Resolution>& info) {
                           return info.param == Resolution::walk ? "walk" : "openat2";
                         });

}  // namespace
}  // namespace vorbix::host
