// OpenDocument formulas in the form this workbook stores; see
// workbook_file.h.
#include <string>
#include <string_view>

#include "common/sheet/workbook.h"
#include "common/sheet/workbook_file.h"

namespace zb::sheet {
namespace {

// The length of the prefix an .ods file gives the name of a function
// starting at `at` where that function has another name in OpenDocument
// than in .xlsx files: LibreOffice writes Excel's CEILING and FLOOR as
// "COM.MICROSOFT.CEILING" and "COM.MICROSOFT.FLOOR", and NORMSDIST,
// NORMSINV and their kin as "LEGACY.NORMSDIST", ...; the name without it is
// the function's own, which .xlsx files hold. 0 where no such name starts.
std::size_t odsFunctionPrefix(std::string_view text, std::size_t at, const std::string& before) {
    const auto identifier = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
    };
    if (!before.empty() && identifier(before.back())) return 0;
    for (std::string_view prefix : {"COM.MICROSOFT.", "LEGACY."}) {
        if (text.size() - at <= prefix.size() || upperCase(text.substr(at, prefix.size())) != prefix)
            continue;
        std::size_t end = at + prefix.size();
        while (end < text.size() && identifier(text[end]))
            ++end;
        if (end > at + prefix.size() && end < text.size() && text[end] == '(') return prefix.size();
    }
    return 0;
}

// A sheet's name as an .ods reference writes it ("$Data", "$'My Data'",
// "'it''s'") as the name itself.
std::string odsSheetName(std::string_view written) {
    if (!written.empty() && written.front() == '$') written.remove_prefix(1);
    if (written.size() < 2 || written.front() != '\'' || written.back() != '\'') return std::string(written);
    std::string name;
    for (std::size_t i = 1; i + 1 < written.size(); ++i) {
        if (written[i] == '\'' && written[i + 1] == '\'') ++i;
        name.push_back(written[i]);
    }
    return name;
}

// What is between the brackets of an .ods reference, in A1 form: ".A1",
// ".A1:.B2", "$Sheet2.A1", "$'My sheet'.A1:.B2" (the second part on the
// first's sheet), "$Data.A1:$'My Data'.B2" (across a range of sheets:
// 'Data:My Data'!A1:B2), "#REF!" for a deleted one. A reference into
// another file ("'file:///...'#$Sheet1.A1") stays as it is, which no
// formula reads: its cell keeps the result its file stored.
std::string odsReferenceToA1(std::string_view ref) {
    if (ref.find("#REF!") != std::string_view::npos) return "#REF!";
    if (ref.find('#') != std::string_view::npos) return "[" + std::string(ref) + "]";
    std::vector<std::pair<std::string, std::string>> parts;  // sheet (or none) and cell
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t k = 0; k <= ref.size(); ++k) {
        if (k < ref.size() && ref[k] == '\'') quoted = !quoted;
        if (k < ref.size() && (ref[k] != ':' || quoted)) continue;
        const std::string_view part = ref.substr(start, k - start);
        const std::size_t dot = part.rfind('.');
        parts.emplace_back(dot == std::string_view::npos ? std::string() : odsSheetName(part.substr(0, dot)),
                           std::string(dot == std::string_view::npos ? part : part.substr(dot + 1)));
        start = k + 1;
    }
    const std::string& first = parts.front().first;
    const std::string last = parts.size() > 1 ? parts.back().first : std::string();
    std::string out;
    if (!first.empty() && !last.empty() && upperCase(last) != upperCase(first)) {
        const auto escaped = [](const std::string& name) {
            std::string e;
            for (const char ch : name)
                e += ch == '\'' ? std::string("''") : std::string(1, ch);
            return e;
        };
        if (sheetPrefix(first).front() == '\'' || sheetPrefix(last).front() == '\'')
            out = "'" + escaped(first) + ":" + escaped(last) + "'!";
        else
            out = first + ":" + last + "!";
    } else if (!first.empty()) {
        out = sheetPrefix(first);
    }
    for (std::size_t p = 0; p < parts.size(); ++p)
        out += (p > 0 ? ":" : "") + parts[p].second;
    return out;
}

}  // namespace

std::string odsFormulaToA1(std::string_view formula) {
    std::string_view text = formula;
    for (std::string_view prefix : {"of:", "oooc:", "msoxl:"})
        if (text.substr(0, prefix.size()) == prefix) text.remove_prefix(prefix.size());
    if (!text.empty() && text.front() == '=') text.remove_prefix(1);
    std::string out;
    bool inString = false;
    // Where the last reference written starts in `out` and whether nothing
    // but it has been written since, for the operators that join references:
    // "!" (an intersection, a space in A1 form) and "~" (a union, a comma
    // within parentheses: [.A1]~[.B1] is (A1,B1)).
    std::size_t lastReference = std::string::npos;
    bool inUnion = false;
    const auto nextChar = [&](std::size_t from) {
        while (from < text.size() && text[from] == ' ')
            ++from;
        return from < text.size() ? text[from] : '\0';
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') inString = !inString;
        if (inString) {
            out.push_back(c);
            continue;
        }
        if (c == ';') {
            out.push_back(',');
            continue;
        }
        if (const std::size_t prefix = odsFunctionPrefix(text, i, out)) {
            i += prefix - 1;
            continue;
        }
        if (c == '!' && lastReference != std::string::npos) {
            out.push_back(' ');
            continue;
        }
        if (c == '~' && lastReference != std::string::npos) {
            if (!inUnion) out.insert(lastReference, "(");
            inUnion = true;
            out.push_back(',');
            continue;
        }
        if (c != '[') {
            if (c != ' ') lastReference = std::string::npos;
            out.push_back(c);
            continue;
        }
        const std::size_t close = text.find(']', i);
        if (close == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        const std::string_view ref = text.substr(i + 1, close - i - 1);
        i = close;
        lastReference = out.size();
        out += odsReferenceToA1(ref);
        if (inUnion && nextChar(i + 1) != '~') {
            out.push_back(')');
            inUnion = false;
        }
    }
    return out;
}

}  // namespace zb::sheet
