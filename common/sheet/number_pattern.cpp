// A cell's value shown by its number format; see number_pattern.h. The
// dates, times and fractions are shown as TEXT shows them (formula_patterns.cpp).
#include "common/sheet/number_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "common/sheet/cell_value.h"
#include "common/sheet/formula_eval_parts.h"

namespace zb::sheet {
namespace {

using evaluation::dateText;
using evaluation::fractionText;
using evaluation::isColourCode;
using evaluation::isDatePattern;
using evaluation::shownPatternText;

// The sections of a pattern, split at the semicolons outside quoted text,
// brackets and escapes.
std::vector<std::string> patternSections(std::string_view pattern) {
    std::vector<std::string> parts(1);
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '\\' && i + 1 < pattern.size()) {
            parts.back() += pattern.substr(i, 2);
            ++i;
            continue;
        }
        if (!quoted && c == '[') {
            const std::size_t close = pattern.find(']', i);
            if (close != std::string_view::npos) {
                parts.back() += pattern.substr(i, close - i + 1);
                i = close;
                continue;
            }
        }
        if (c == ';' && !quoted) {
            parts.emplace_back();
            continue;
        }
        parts.back().push_back(c);
    }
    return parts;
}

// A section's condition in brackets ("[>=100]", "[<0]", "[=1]").
struct Condition {
    std::string op;
    double limit = 0;

    bool holds(double v) const {
        if (op == "<") return v < limit;
        if (op == "<=") return v <= limit;
        if (op == ">") return v > limit;
        if (op == ">=") return v >= limit;
        if (op == "<>") return v != limit;
        return v == limit;
    }
};

// A section without its codes in brackets that show nothing (colours,
// conditions, locale tags without a symbol); a locale tag's currency
// symbol becomes quoted text ("[$€-407]" is "€", "[$USD]" "USD"). Elapsed
// times ("[h]") stay. Fills ("*x") are left out.
std::string plainSection(std::string_view section, std::optional<Condition>* condition = nullptr) {
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '"') quoted = !quoted;
        if (quoted) {
            out.push_back(c);
            continue;
        }
        if (c == '\\' && i + 1 < section.size()) {
            out += section.substr(i, 2);
            ++i;
            continue;
        }
        if (c == '*' && i + 1 < section.size()) {
            ++i;
            continue;
        }
        if (c != '[') {
            out.push_back(c);
            continue;
        }
        const std::size_t close = section.find(']', i);
        if (close == std::string_view::npos) {
            out += section.substr(i);
            break;
        }
        const std::string_view code = section.substr(i + 1, close - i - 1);
        i = close;
        if (!code.empty() && code[0] == '$') {
            const std::string_view symbol = code.substr(
                1, code.find('-') == std::string_view::npos ? std::string_view::npos : code.find('-') - 1);
            if (!symbol.empty()) out += "\"" + std::string(symbol) + "\"";
        } else if (!code.empty() && (code[0] == '<' || code[0] == '>' || code[0] == '=')) {
            const std::size_t digits = code.find_first_not_of("<>=");
            if (condition && digits != std::string_view::npos) {
                char* end = nullptr;
                const std::string number(code.substr(digits));
                const double limit = std::strtod(number.c_str(), &end);
                if (end != number.c_str()) *condition = Condition{std::string(code.substr(0, digits)), limit};
            }
        } else if (!isColourCode(code)) {
            out += "[" + std::string(code) + "]";  // an elapsed time, or a code dateText refuses
        }
    }
    return out;
}

// Where "general" (any case) stands outside quoted text, or npos.
std::size_t generalAt(std::string_view section) {
    bool quoted = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        if (section[i] == '"') quoted = !quoted;
        if (quoted) continue;
        if (section[i] == '\\') {
            ++i;
            continue;
        }
        if (foldCase(section.substr(i, 7)) == "general") return i;
    }
    return std::string_view::npos;
}

// The decimals a pattern shows, counting the two a percent sign adds;
// nothing for scientific patterns.
std::optional<int> patternDecimals(std::string_view pattern) {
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

bool digitCode(char c) {
    return c == '0' || c == '#' || c == '?';
}

// A number by a section of digits: "_x" a blank; commas that follow the
// digits (not between two) divide by a thousand each; "?" among the
// decimals a digit, or a blank for a trailing zero; halves rounded away
// from zero, as spreadsheet programs show them.
std::string digitsText(double value, std::string_view section, const fmt::FormatLocale& locale) {
    std::string pattern;
    bool quoted = false;
    int scale = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '"') quoted = !quoted;
        if (quoted || c == '"') {
            pattern.push_back(c);
            continue;
        }
        if (c == '\\' && i + 1 < section.size()) {
            pattern += section.substr(i, 2);
            ++i;
            continue;
        }
        if (c == '_' && i + 1 < section.size()) {
            pattern.push_back(' ');
            ++i;
            continue;
        }
        if (c == ',') {
            std::size_t next = i;
            while (next < section.size() && section[next] == ',')
                ++next;
            const bool between =
                i > 0 && digitCode(section[i - 1]) && next < section.size() && digitCode(section[next]);
            const bool after = i > 0 && (digitCode(section[i - 1]) || section[i - 1] == '.');
            if (!between && after) {
                scale += static_cast<int>(next - i);
                i = next - 1;
                continue;
            }
        }
        pattern.push_back(c);
    }
    for (int k = 0; k < scale; ++k)
        value /= 1000;
    // "?" digits: integer ones as "#", decimal ones as "0" whose trailing
    // zeros become blanks.
    std::size_t questionDecimals = 0, point = std::string::npos;
    quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '"') quoted = !quoted;
        if (quoted) continue;
        if (pattern[i] == '\\') {
            ++i;
            continue;
        }
        if (pattern[i] == '.' && point == std::string::npos) point = i;
        if (pattern[i] == '?') {
            if (point == std::string::npos) {
                pattern[i] = '#';
            } else {
                pattern[i] = '0';
                ++questionDecimals;
            }
        }
    }
    if (const auto decimals = patternDecimals(pattern)) value = roundHalfAway(value, *decimals);
    std::string out = fmt::formatNumber(value, pattern, locale);
    if (questionDecimals > 0) {
        const std::size_t shownPoint = out.find(locale.decimalPoint);
        if (shownPoint != std::string::npos) {
            std::size_t end = shownPoint + locale.decimalPoint.size();
            while (end < out.size() && std::isdigit(static_cast<unsigned char>(out[end])))
                ++end;
            for (std::size_t k = 0; k < questionDecimals && end > shownPoint + 1 && out[end - 1] == '0'; ++k)
                out[--end] = ' ';
        }
    }
    return out;
}

std::string sectionText(double value, const std::string& section, const fmt::FormatLocale& locale,
                        double dayShift) {
    if (const std::size_t at = generalAt(section); at != std::string::npos)
        return shownPatternText(section.substr(0, at)) + generalNumberText(value) +
               shownPatternText(section.substr(at + 7));
    if (isDatePattern(section)) {
        const bool elapsed = section.find('[') != std::string::npos;
        const auto text = dateText(elapsed ? value : value + dayShift, section, true);
        return text ? *text : "###";
    }
    if (const auto fraction = fractionText(value, section))
        return *fraction ? **fraction : generalNumberText(value);
    return digitsText(value, section, locale);
}

}  // namespace

namespace {

// The section of a pattern that shows `value` (its text as written) and the
// value it shows: a negative number shown by a section of its own loses its
// sign.
struct ChosenSection {
    std::string raw;
    double value = 0;
};

ChosenSection chosenSection(double value, std::string_view pattern) {
    const std::vector<std::string> parts = patternSections(pattern);
    std::vector<std::optional<Condition>> conditions;
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i) {
        conditions.emplace_back();
        plainSection(parts[i], &conditions.back());
    }
    const auto chosen = [&](std::size_t i, double shown) { return ChosenSection{parts[i], shown}; };
    if (std::any_of(conditions.begin(), conditions.end(), [](const auto& c) { return c.has_value(); })) {
        // The first section whose condition holds; else the first without one.
        for (std::size_t i = 0; i < conditions.size(); ++i)
            if (conditions[i] && conditions[i]->holds(value))
                return chosen(i, i == 1 && value < 0 ? -value : value);
        for (std::size_t i = 0; i < conditions.size(); ++i)
            if (!conditions[i]) return chosen(i, value < 0 && i > 0 ? -value : value);
        return chosen(0, value);
    }
    if (conditions.size() >= 3 && value == 0) return chosen(2, 0);
    if (conditions.size() >= 2 && value < 0) return chosen(1, -value);
    return chosen(0, value);
}

// The colours a section may name: eight by name, 56 by number ([Color10]).
std::optional<std::uint32_t> colourOfCode(std::string_view code) {
    static constexpr std::uint32_t kPalette[56] = {
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
        0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
        0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
        0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
        0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
        0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
    static constexpr std::pair<std::string_view, std::uint32_t> kNamed[] = {
        {"black", 0x000000}, {"white", 0xFFFFFF},  {"red", 0xFF0000},     {"green", 0x00FF00},
        {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"magenta", 0xFF00FF}, {"cyan", 0x00FFFF}};
    const std::string lower = foldCase(code);
    for (const auto& [name, rgb] : kNamed)
        if (lower == name) return rgb;
    if (lower.size() > 5 && lower.compare(0, 5, "color") == 0) {
        const int number = std::atoi(lower.c_str() + 5);
        if (number >= 1 && number <= 56) return kPalette[number - 1];
    }
    return std::nullopt;
}

}  // namespace

std::string patternNumberText(double value, std::string_view pattern, const fmt::FormatLocale& locale,
                              double dayShift) {
    if (!std::isfinite(value)) return generalNumberText(value);
    if (foldCase(pattern) == "general" || pattern.empty()) return generalNumberText(value);
    const ChosenSection chosen = chosenSection(value, pattern);
    return sectionText(chosen.value, plainSection(chosen.raw), locale, dayShift);
}

std::optional<std::uint32_t> patternColour(double value, std::string_view pattern) {
    if (!std::isfinite(value) || pattern.find('[') == std::string_view::npos) return std::nullopt;
    const std::string raw = chosenSection(value, pattern).raw;
    bool quoted = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '"') quoted = !quoted;
        if (quoted || raw[i] != '[') continue;
        const std::size_t close = raw.find(']', i);
        if (close == std::string::npos) break;
        if (const auto rgb = colourOfCode(std::string_view(raw).substr(i + 1, close - i - 1))) return rgb;
        i = close;
    }
    return std::nullopt;
}

const std::map<std::size_t, std::string>& numberedFormats() {
    static const std::map<std::size_t, std::string> formats = {
        {0, "General"},
        {1, "0"},
        {2, "0.00"},
        {3, "#,##0"},
        {4, "#,##0.00"},
        {5, "\"$\"#,##0_);(\"$\"#,##0)"},
        {6, "\"$\"#,##0_);[Red](\"$\"#,##0)"},
        {7, "\"$\"#,##0.00_);(\"$\"#,##0.00)"},
        {8, "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)"},
        {9, "0%"},
        {10, "0.00%"},
        {11, "0.00E+00"},
        {12, "# ?/?"},
        {13, "# ?\?/?\?"},
        {14, "m/d/yyyy"},
        {15, "d-mmm-yy"},
        {16, "d-mmm"},
        {17, "mmm-yy"},
        {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"},
        {20, "h:mm"},
        {21, "h:mm:ss"},
        {22, "m/d/yyyy h:mm"},
        {37, "#,##0_);(#,##0)"},
        {38, "#,##0_);[Red](#,##0)"},
        {39, "#,##0.00_);(#,##0.00)"},
        {40, "#,##0.00_);[Red](#,##0.00)"},
        {45, "mm:ss"},
        {46, "[h]:mm:ss"},
        {47, "mm:ss.0"},
        {48, "##0.0E+0"},
        {49, "@"},
    };
    return formats;
    return formats;
}

std::optional<std::size_t> numberedFormatId(std::string_view pattern) {
    for (const auto& [id, format] : numberedFormats())
        if (id > 0 && format == pattern) return id;
    return std::nullopt;
}

std::string patternTextText(const std::string& text, std::string_view pattern) {
    const std::vector<std::string> parts = patternSections(pattern);
    std::string section;
    if (parts.size() >= 4)
        section = parts[3];
    else if (parts.size() == 1 && parts[0].find('@') != std::string::npos)
        section = parts[0];
    else
        return text;
    section = plainSection(section);
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted) {
            out.push_back(c);
        } else if (c == '@') {
            out += text;
        } else if ((c == '\\' || c == '_') && i + 1 < section.size()) {
            out.push_back(c == '_' ? ' ' : section[i + 1]);
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace zb::sheet
