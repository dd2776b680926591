// Tools > UnZip a file: a zip the user chooses is unpacked into its own
// folder, every file it holds at once or none, and the user is told the
// outcome in words that name the file.
#pragma once

#include <filesystem>
#include <string>

namespace zb::setup {

// Unpacks `zip` beside itself (each file it holds at most 64 MiB). Returns
// "Done." when every file was written, otherwise "<name> cannot be unpacked:
// <what is wrong> (Compression error: <code>); nothing was unpacked."
// Never throws.
std::string unzipIntoItsFolder(const std::filesystem::path& zip);

}  // namespace zb::setup
