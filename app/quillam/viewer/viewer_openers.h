// What the viewer's openers decide before the window opens: which archive a
// file name of the archive browser names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zb::quillam {

// The archive number of "sl<N>.SZP" or "ul<N>.SZP" (any letter case, N from
// 1 to 2^31 - 1); nothing for any other name.
std::optional<std::int32_t> archiveNumberOfFile(const std::string& fileName);

}  // namespace zb::quillam
