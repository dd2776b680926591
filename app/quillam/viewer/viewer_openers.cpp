// What the viewer's openers decide (viewer_openers.h).
#include "app/quillam/viewer/viewer_openers.h"

#include <cctype>

namespace zb::quillam {

// Takes the archive number from a file name made of "sl" or "ul", digits and ".szp" in any letter
// case, and gives nullopt for other names.
std::optional<std::int32_t> archiveNumberOfFile(const std::string& fileName) {
    auto lower = [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); };
    if (fileName.size() < 7) return std::nullopt;
    const char first = lower(fileName[0]);
    if ((first != 's' && first != 'u') || lower(fileName[1]) != 'l') return std::nullopt;
    const std::string tail = fileName.substr(fileName.size() - 4);
    if (tail.size() != 4 || tail[0] != '.' || lower(tail[1]) != 's' || lower(tail[2]) != 'z' ||
        lower(tail[3]) != 'p')
        return std::nullopt;
    // Drops two letters in front and four characters behind: "sl123.szp" leaves "123".
    const std::string digits = fileName.substr(2, fileName.size() - 6);
    // Ten digits are enough for INT32_MAX and cannot overflow the 64-bit sum, so the range test
    // below stays valid.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    std::int64_t number = 0;
    for (char ch : digits) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
        number = number * 10 + (ch - '0');
    }
    if (number < 1 || number > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(number);
}

}  // namespace zb::quillam
