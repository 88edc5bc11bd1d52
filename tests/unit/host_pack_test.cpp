/*
 * Checks the resource package format and the command line tool that builds, lists, verifies,
 * extracts and renders from it. The parser tests feed hand-made tables, right and wrong, straight
 * to Package::parse. The tool tests call pack::run in this process and compare what it prints,
 * throws and leaves in a scratch folder. Packages are also read back through Package and pictures
 * through Canvas, so the tool's output is held against what the host itself reads.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/kit/png_file.h"
#include "host/platform/canvas.h"
#include "host/platform/heap.h"
#include "host/platform/package.h"
#include "tests/unit/host_test_support.h"
#include "tools/pack/commands.h"

namespace vorbix::host {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low byte first: 37 becomes 0x25, 0, 0, 0.
void le32(Bytes& out, uint32_t v) {
  for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// A hand-made table: each entry (name, offset, size), then the terminator
// unless left out, then `tail` bytes.
Bytes table(std::initializer_list<PackageEntry> entries, bool terminated, std::size_t tail) {
  // Offsets and sizes are written as given and not worked out from the layout, so a case can state
  // false ones. An entry takes its name's length plus 9 bytes, 14 for "a.gif".
  Bytes out;
  for (const auto& e : entries) {
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.push_back(0);
    le32(out, e.offset);
    le32(out, e.size);
  }
  // The terminator has the shape of an entry with an empty name: one zero byte ending the name,
  // then two zero numbers of four bytes.
  if (terminated) out.insert(out.end(), 9, 0);
  out.insert(out.end(), tail, 0x55);
  return out;
}

TEST(HostPackage, ParsesAValidTableAndItsBytes) {
  // Two entries of 14 and 14 bytes, the terminator of 9: data from 37.
  const Bytes bytes = table({{"a.gif", 37, 3}, {"b.mid", 40, 0}}, true, 3);
  const Package package = Package::parse(bytes);
  ASSERT_EQ(package.entries().size(), 2u);
  EXPECT_EQ(package.table_size(), 37u);
  ASSERT_NE(package.find("a.gif"), nullptr);
  const auto a = package.bytes_of(*package.find("a.gif"));
  EXPECT_EQ(Bytes(a.begin(), a.end()), (Bytes{0x55, 0x55, 0x55}));
  // Its offset of 40 is exactly the end of the file, 37 + 3, which is allowed for an entry of no
  // bytes.
  EXPECT_TRUE(package.bytes_of(*package.find("b.mid")).empty());
  EXPECT_EQ(package.find("c.gif"), nullptr);
  EXPECT_TRUE(Package::parse(Bytes(9, 0)).entries().empty());  // the empty package
}

TEST(HostPackage, CorruptionsAreRefusedNamingTheEntryAndFault) {
  struct Case {
    const char* what;
    Bytes bytes;
    const char* message;
  };
  // A table with one five-letter name is 14 + 9 = 23 bytes, and a tail of 4 makes the file 27.
  // Thus offset 23 with size 5 runs one byte over, and offset 2 lies inside the table. 23 +
  // 0xffffffff would wrap to 22 in 32 bits and look small, so the check must not add that way.
  const Case cases[] = {
      {"empty file", {}, "entry 1: table ends without its terminating entry"},
      {"truncated in a name", Bytes{'a', '.', 'g'}, "entry 1: name runs to the end"},
      {"truncated in the numbers", Bytes{'a', 0, 9, 0, 0},
       "entry 1 \"a\": offset and length cut off"},
      {"no terminator", table({{"a.gif", 14, 0}}, false, 0),
       "entry 2: table ends without its terminating entry"},
      {"terminator not zero",
       [] {
         // Byte 0 is the end of the empty name, so byte 1 is the first of the terminator's offset.
         Bytes b = table({}, true, 0);
         b[1] = 1;
         return b;
       }(),
       "entry 1: terminator's offset or length is not zero"},
      {"offset past the end", table({{"a.gif", 100, 0}}, true, 4),
       "entry 1 \"a.gif\": offset past the end"},
      {"size past the end", table({{"a.gif", 23, 5}}, true, 4),
       "entry 1 \"a.gif\": length runs past the end"},
      {"size wrapping round", table({{"a.gif", 23, 0xffffffff}}, true, 4),
       "entry 1 \"a.gif\": length runs past the end"},
      {"bytes inside the table", table({{"a.gif", 2, 3}}, true, 4),
       "entry 1 \"a.gif\": bytes overlap the table"},
      {"duplicate names", table({{"a.gif", 37, 1}, {"a.gif", 37, 1}}, true, 1),
       "entry 2 \"a.gif\": duplicate name"},
      {"unprintable name", table({{"a\x01", 20, 0}}, true, 0), "entry 1: name holds a byte"},
      {"overlong name", table({{std::string(300, 'x'), 318, 0}}, true, 0),
       "entry 1: name longer than 255 bytes"},
  };
  for (const auto& c : cases) {
    try {
      Package::parse(c.bytes);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const PackageError& error) {
      // Looks for the expected text anywhere in the message, since some cases give only the start
      // of it.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << c.what << ": " << error.what();
    }
  }
}

// Gives each test a scratch folder and runs the tool as a function call, so errors arrive as
// exceptions that a test can tell apart by type.
class HostPackTool : public ::testing::Test {
 protected:
  int run(std::vector<std::string> args) { return pack::run(args); }
  // What a successful command prints. A file of its own rather than gtest's
  // capture of stdout, which needs descriptors node's file system lacks.
  std::string printed(const std::vector<std::string>& args) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    // The expectation above records a failure but does not leave the function, so the null file
    // has to be turned away here.
    if (file == nullptr) return "";
    EXPECT_EQ(pack::run(args, file), 0);
    // Room for 64 KiB, cut below to what was read; longer output would lose its end.
    std::string text(1 << 16, '\0');
    // The command left the position at the end of what it wrote, so reading has to start over from
    // the front.
    std::rewind(file);
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    return text;
  }
  test::ScratchDir scratch_;
  std::filesystem::path dir(const char* name) { return scratch_.path() / name; }
};

TEST_F(HostPackTool, BuildListExtractRoundTrip) {
  std::filesystem::create_directories(dir("in") / "subdir");  // not a regular file: skipped
  // Written out of alphabetical order, and one file is empty, so the checks below cover both the
  // sorting and a resource of no bytes.
  test::write_bytes(dir("in") / "b.jpg", {1, 2, 3, 4});
  test::write_bytes(dir("in") / "a.gif", {9});
  test::write_bytes(dir("in") / "empty.dat", {});
  const std::string build_message =
      printed({"build", dir("in").string(), "-o", dir("game.pkg").string()});
  const auto built = std::filesystem::file_size(dir("game.pkg"));
  EXPECT_EQ(build_message,
            dir("game.pkg").string() + ": 3 resources, " + std::to_string(built) + " bytes\n");
  EXPECT_EQ(run({"verify", dir("game.pkg").string()}), 0);

  const Package package = Package::open(dir("game.pkg"));
  std::vector<std::string> names;
  for (const auto& entry : package.entries()) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"a.gif", "b.jpg", "empty.dat"}));  // sorted

  const std::string listed = printed({"list", dir("game.pkg").string()});
  const std::string table_size = std::to_string(package.table_size());
  // The bytes lie back to back after the table: a.gif takes 1, so b.jpg starts at +1, and its 4
  // bytes put empty.dat at +5.
  EXPECT_EQ(listed, "a.gif\t" + table_size + "\t1\nb.jpg\t" +
                        std::to_string(package.table_size() + 1) + "\t4\nempty.dat\t" +
                        std::to_string(package.table_size() + 5) + "\t0\n");

  ASSERT_EQ(run({"extract", dir("game.pkg").string(), dir("out").string()}), 0);
  for (const char* name : {"a.gif", "b.jpg", "empty.dat"}) {
    EXPECT_EQ(test::read_bytes(dir("out") / name), test::read_bytes(dir("in") / name)) << name;
  }

  // A folder without files is no error: the package is then the nine zero bytes of the terminator
  // alone.
  std::filesystem::create_directories(dir("none"));
  ASSERT_EQ(run({"build", dir("none").string(), "-o", dir("empty.pkg").string()}), 0);
  EXPECT_EQ(test::read_bytes(dir("empty.pkg")), Bytes(9, 0));
}

TEST_F(HostPackTool, ExtractKeepsNamesInsideTheDirectory) {
  const Bytes bytes = table({{"../escape.txt", 23, 1}}, true, 1);
  test::write_bytes(dir("evil.pkg"), bytes);
  EXPECT_THROW(run({"extract", dir("evil.pkg").string(), dir("out").string()}), PackageError);
  EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "escape.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir("out")));
}

// Puts something in the way under the entry's name before extracting. Links and a fifo must be
// refused with nothing written beyond them, while a hard link is replaced.
TEST_F(HostPackTool, ExtractNeverWritesThroughWhatIsInTheFolder) {
  VORBIX_SKIP_ON_EMULATED_FILES();
  namespace fs = std::filesystem;
  fs::create_directories(dir("in"));
  test::write_bytes(dir("in") / "a.gif", {9});
  ASSERT_EQ(run({"build", dir("in").string(), "-o", dir("game.pkg").string()}), 0);
  // Holds 1 while the package's a.gif holds 9, so a write that went through a link would show in
  // this file.
  test::write_bytes(dir("victim"), {1});
  struct Planted {
    const char* what;
    std::function<void(const fs::path&)> plant;
    const char* message;
  };
  // Following the dangling link would create the file "new", and opening a fifo for writing can
  // wait for a reader that never comes; the tool has to look at what is there first.
  const Planted cases[] = {
      {"link to a file", [&](const fs::path& p) { fs::create_symlink(dir("victim"), p); },
       "is a symbolic link"},
      {"dangling link", [&](const fs::path& p) { fs::create_symlink(dir("new"), p); },
       "is a symbolic link"},
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "is not a regular file"},
  };
  for (const Planted& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case with an empty folder, as a link or fifo cannot be made where the last
    // case's still stands.
    fs::remove_all(dir("out"));
    fs::create_directories(dir("out"));
    c.plant(dir("out") / "a.gif");
    try {
      run({"extract", dir("game.pkg").string(), dir("out").string()});
      ADD_FAILURE() << "extracted through it";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  // Checked after all the cases: neither the link's target nor the missing one was touched.
  EXPECT_EQ(test::read_bytes(dir("victim")), std::vector<uint8_t>{1});
  EXPECT_FALSE(fs::exists(dir("new")));

  // A hard link is a regular file: replaced by the entry, its other name
  // left as it was.
  fs::remove_all(dir("out"));
  fs::create_directories(dir("out"));
  fs::create_hard_link(dir("victim"), dir("out") / "a.gif");
  ASSERT_EQ(run({"extract", dir("game.pkg").string(), dir("out").string()}), 0);
  EXPECT_EQ(test::read_bytes(dir("out") / "a.gif"), std::vector<uint8_t>{9});
  // Both names shared one file, so the old content survives here only if extracting put a new file
  // under the name instead of writing into the shared one.
  EXPECT_EQ(test::read_bytes(dir("victim")), std::vector<uint8_t>{1});
  // Exactly one name in the folder, so no helper file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir("out")), fs::directory_iterator()), 1);
}

TEST_F(HostPackTool, BadInputAndCommandLinesAreErrors) {
  // The file is 23 bytes long, so an offset of 100 lies past its end.
  test::write_bytes(dir("bad.pkg"), table({{"a.gif", 100, 0}}, true, 0));
  EXPECT_THROW(run({"verify", dir("bad.pkg").string()}), PackageError);
  EXPECT_THROW(run({"list", dir("missing.pkg").string()}), PackageError);
  EXPECT_THROW(run({"build", dir("missing").string(), "-o", dir("x.pkg").string()}),
               std::runtime_error);
  // Without -o the command line is wrong in itself. This test makes no "in" folder, yet the error
  // is about usage, so the arguments are judged before the folder is looked at.
  EXPECT_THROW(run({"build", dir("in").string()}), pack::UsageError);
  EXPECT_THROW(run({}), pack::UsageError);
}

TEST_F(HostPackTool, EachCommandHasAHelpOfItsOwn) {
  struct Case {
    const char* command;
    bool writes, renders;  // takes -o, takes --frame
  };
  const Case cases[] = {{"build", true, false},
                        {"list", false, false},
                        {"verify", false, false},
                        {"extract", false, false},
                        {"render", true, true}};
  // The general help, in which each command must turn up as well.
  const std::string all = printed({"--help"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string help = printed({c.command, "--help"});
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // help begins with the command's own usage line.
    EXPECT_EQ(help.rfind(std::string("usage: vorbix-pack ") + c.command + " ", 0), 0u) << help;
    EXPECT_EQ(help.find("\n       vorbix-pack"), std::string::npos) << "other commands' usage";
    // Compares presence with the flag both ways: an option must appear for the commands that take
    // it and be absent for the others.
    EXPECT_EQ(help.find("-o FILE") != std::string::npos, c.writes) << help;
    EXPECT_EQ(help.find("--frame N") != std::string::npos, c.renders) << help;
    EXPECT_NE(all.find(std::string("vorbix-pack ") + c.command + " "), std::string::npos);
  }
  // Asking for help does not excuse an unknown command.
  EXPECT_THROW(run({"nosuch", "--help"}), pack::UsageError);
}

// Decodes a picture with the host's own Canvas and expects the tool's PNG to hold the same pixels,
// whether the source is a loose file or an entry in a package.
TEST_F(HostPackTool, RenderWritesTheFrameTheHostDecodes) {
  const Package package = Package::open(VORBIX_DEFAULT_PACKAGE);
  const PackageEntry* loader = package.find("loader.gif");
  ASSERT_NE(loader, nullptr);
  const auto bytes = package.bytes_of(*loader);
  test::write_bytes(dir("loader.gif"), {bytes.begin(), bytes.end()});
  Heap heap(64 << 20);
  const auto canvas = Canvas::decode(heap, bytes);
  ASSERT_NE(canvas, nullptr);
  // Frames are counted from 1, here as in the tool's --frame, so this is the second one.
  const Surface& frame = canvas->frame(2);

  // The same frame from an extracted file and straight from the package.
  const std::vector<std::vector<std::string>> sources = {{dir("loader.gif").string()},
                                                         {VORBIX_DEFAULT_PACKAGE, "loader.gif"}};
  // Both sources write to the same PNG, which is read back within each round before the next one
  // replaces it.
  for (const auto& source : sources) {
    SCOPED_TRACE(source.back());
    std::vector<std::string> args = {"render"};
    args.insert(args.end(), source.begin(), source.end());
    args.insert(args.end(), {"-o", dir("frame2.png").string(), "--frame", "2"});
    EXPECT_NE(printed(args).find("frame 2 of 12, 100 x 100"), std::string::npos);
    const Rgb565Image png = read_png(dir("frame2.png"));
    EXPECT_EQ(png.width, frame.width);
    EXPECT_EQ(png.height, frame.height);
    // The decoded frame is a bare pointer to width times height pixels, so it is copied into a
    // vector to compare all of them at once.
    EXPECT_EQ(png.pixels,
              std::vector<uint16_t>(frame.pixels, frame.pixels + frame.width * frame.height));
  }

  const std::string out = dir("x.png").string();
  try {
    run({"render", VORBIX_DEFAULT_PACKAGE, "nothing.gif", "-o", out});
    ADD_FAILURE() << "rendered an entry the package lacks";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("no entry \"nothing.gif\""), std::string::npos);
  }
  // One entry at most can be named after the package, so a second is a usage error.
  EXPECT_THROW(run({"render", VORBIX_DEFAULT_PACKAGE, "a.gif", "b.gif", "-o", out}),
               pack::UsageError);
  // 99 is a valid number that this picture of 12 frames lacks, which shows only once the file is
  // read. 0 can be no frame at all and is refused as a usage error.
  EXPECT_THROW(run({"render", dir("loader.gif").string(), "-o", out, "--frame", "99"}),
               std::runtime_error);
  EXPECT_THROW(run({"render", dir("loader.gif").string(), "-o", out, "--frame", "0"}),
               pack::UsageError);
  // The start of a MIDI file: it can be read, but there is no picture in it to decode.
  test::write_bytes(dir("tune.mid"), {'M', 'T', 'h', 'd'});
  EXPECT_THROW(run({"render", dir("tune.mid").string(), "-o", out}), std::runtime_error);
}

}  // namespace
}  // namespace vorbix::host
