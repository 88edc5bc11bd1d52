// A whole file into memory, or an exception that says which file and why.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorbix::host {

// Throw std::runtime_error "FILE: cannot read WHAT (REASON)" when the file
// cannot be opened or read to its end; `what` names what the file was for.
std::vector<uint8_t> read_file(const std::filesystem::path& file, std::string_view what = "");
std::string read_text_file(const std::filesystem::path& file, std::string_view what = "");

}  // namespace vorbix::host
