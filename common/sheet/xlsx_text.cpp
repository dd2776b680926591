// Cell texts as an .xlsx file holds them; see xlsx_text.h.
#include "common/sheet/xlsx_text.h"

#include <cstdint>
#include <optional>

#include "common/sheet/cell_text.h"

namespace zb::sheet {
namespace {

constexpr std::size_t kEscapeLength = 7;  // "_x" + four digits + "_"

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code of the escape at `at`, when one stands there.
std::optional<std::uint32_t> escapeAt(std::string_view text, std::size_t at) {
    if (at + kEscapeLength > text.size() || text[at] != '_' || (text[at + 1] != 'x' && text[at + 1] != 'X') ||
        text[at + 6] != '_')
        return std::nullopt;
    std::uint32_t code = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0) return std::nullopt;
        code = code * 16 + static_cast<std::uint32_t>(digit);
    }
    return code;
}

// Characters XML 1.0 cannot hold, and the carriage return its readers change.
bool needsEscape(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\n') || c == 0x7f;
}

}  // namespace

std::string encodeXlsxText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (needsEscape(c) || (c == '_' && escapeAt(text, i))) {
            out += "_x00";
            out.push_back(kDigits[c >> 4]);
            out.push_back(kDigits[c & 0xF]);
            out.push_back('_');
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::string decodeXlsxText(std::string_view written) {
    if (written.find('_') == std::string_view::npos) return std::string(written);
    std::string out;
    out.reserve(written.size());
    for (std::size_t i = 0; i < written.size();) {
        const auto code = escapeAt(written, i);
        if (!code || (*code >= 0xDC00 && *code <= 0xDFFF)) {
            out.push_back(written[i++]);
            continue;
        }
        if (*code >= 0xD800 && *code <= 0xDBFF) {
            // The first half of a UTF-16 pair: only with its second half.
            const auto low = escapeAt(written, i + kEscapeLength);
            if (!low || *low < 0xDC00 || *low > 0xDFFF) {
                out.push_back(written[i++]);
                continue;
            }
            appendUtf8(out, 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00));
            i += 2 * kEscapeLength;
            continue;
        }
        appendUtf8(out, *code);
        i += kEscapeLength;
    }
    return out;
}

}  // namespace zb::sheet
