// The commands of vorbix-pack. Every failure is an exception whose message
// names the file or entry and the fault; main turns it into exit code 2.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace vorbix::pack {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kUsage =
    "usage: vorbix-pack build DIR -o FILE\n"
    "       vorbix-pack list FILE\n"
    "       vorbix-pack verify FILE\n"
    "       vorbix-pack extract FILE DIR\n"
    "       vorbix-pack render PICTURE.gif|jpg -o OUT.png [--frame N]\n";

// Runs one command line (without the program name); returns the exit code.
int run(const std::vector<std::string>& args);

}  // namespace vorbix::pack
