// Cell formats; see cell_format.h.
#include "common/sheet/cell_format.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace zb::sheet {
namespace {

bool isGeneral(const std::string& pattern) {
    std::string lower;
    for (char c : pattern)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower.empty() || lower == "general";
}

std::vector<std::string> sections(const std::string& pattern) {
    std::vector<std::string> parts;
    std::string current;
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"') quoted = !quoted;
        if (c == '\\' && i + 1 < pattern.size()) {
            current.push_back(c);
            current.push_back(pattern[++i]);
            continue;
        }
        if (c == ';' && !quoted) {
            parts.push_back(current);
            current.clear();
            continue;
        }
        current.push_back(c);
    }
    parts.push_back(current);
    return parts;
}

// Spreadsheet formats pad with "_x" (the width of x) and colour with "[Red]":
// shown here as a blank and as nothing.
std::string shownPattern(const std::string& section) {
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '_' && i + 1 < section.size()) {
            out.push_back(' ');
            ++i;
            continue;
        }
        if (!quoted && c == '[') {
            const std::size_t close = section.find(']', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

// The decimals a pattern shows, counting the two a percent sign adds;
// nothing for scientific patterns.
std::optional<int> patternDecimals(const std::string& pattern) {
    int decimals = 0;
    bool quoted = false, afterPoint = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"') quoted = !quoted;
        if (quoted || c == '"') continue;
        if (c == '\\') {
            ++i;
            continue;
        }
        if ((c == 'E' || c == 'e') && i + 1 < pattern.size() &&
            (pattern[i + 1] == '+' || pattern[i + 1] == '-'))
            return std::nullopt;
        if (c == '.')
            afterPoint = true;
        else if (afterPoint && (c == '0' || c == '#'))
            ++decimals;
        else if (c == '%')
            decimals += 2;
    }
    return decimals;
}

// The number by one section of a pattern. Spreadsheets show halves rounded
// away from zero (0.125 by "0.00" is 0.13), so the value is rounded so
// before the formatter writes it.
std::string sectionText(double value, const std::string& section, const fmt::FormatLocale& locale) {
    const std::string shown = shownPattern(section);
    if (const auto decimals = patternDecimals(shown)) value = roundHalfAway(value, *decimals);
    return fmt::formatNumber(value, shown, locale);
}

std::string numberText(double value, const std::string& pattern, const fmt::FormatLocale& locale) {
    if (isGeneral(pattern)) return generalNumberText(value);
    const std::vector<std::string> parts = sections(pattern);
    if (parts.size() == 1) return sectionText(value, parts[0], locale);
    if (value == 0 && parts.size() >= 3) return sectionText(0, parts[2], locale);
    if (value < 0) return sectionText(-value, parts[1], locale);
    return sectionText(value, parts[0], locale);
}

}  // namespace

std::string currencyFormat(const fmt::FormatLocale& locale) {
    const std::string symbol = "\"" + locale.currencySymbol + "\"";
    const std::string body = symbol + "#,##0.00";
    return body + "_);(" + body + ")";
}

FormatTable::FormatTable() : formats_(1) {}

std::uint32_t FormatTable::intern(const CellFormat& format) {
    const auto found = std::find(formats_.begin(), formats_.end(), format);
    if (found != formats_.end()) return static_cast<std::uint32_t>(found - formats_.begin());
    formats_.push_back(format);
    return static_cast<std::uint32_t>(formats_.size() - 1);
}

void FormatTable::setDefaultFont(const std::string& name, int size) {
    const std::string oldName = formats_[0].fontName;
    const int oldSize = formats_[0].fontSize;
    for (CellFormat& f : formats_)
        if (f.fontName == oldName && f.fontSize == oldSize) {
            f.fontName = name;
            f.fontSize = size;
        }
}

const CellFormat& FormatTable::at(std::uint32_t index) const {
    if (index >= formats_.size()) throw std::out_of_range("no cell format " + std::to_string(index));
    return formats_[index];
}

std::string displayText(const Value& value, const CellFormat& format, const fmt::FormatLocale& locale) {
    if (value.isNumber()) return numberText(value.number, format.numberFormat, locale);
    return plainText(value);
}

}  // namespace zb::sheet
