// The number styles of an .ods file (number:number-style and the percentage,
// currency, date, time, text and boolean styles, with their sections and
// colours) as the format codes an .xlsx file writes ("0.0%",
// "[$€-407] #,##0.00", "0.00E+00", "# ?/?", "#,##0.0,,",
// "0.00;(0.00);\"zero\""), found through the cell styles that name them.
//
// The reader hands it the elements of the styles part and of the content
// part as it parses them; the styles of both are one set.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zb::sheet {

class OdsNumberStyles {
public:
    // An attribute of the element, by its name without the namespace; empty
    // when it has none.
    using Attribute = std::function<std::string(std::string_view)>;

    void element(std::string_view name, const Attribute& attribute);
    void end(std::string_view name);
    void characters(std::string_view text);

    // The format code of a cell style (style:style of the table-cell
    // family), through its parents; nothing when it names no number style,
    // or one of no code ("General").
    std::optional<std::string> codeOfCellStyle(const std::string& cellStyle) const;

    // A style asks for more digits than any number shows (a count of
    // decimals, integer digits, exponent or fraction digits past
    // kMostDigits): why the file is refused, in words for the user; nothing
    // when none does. Such a count would have the style's code written out
    // digit by digit.
    const std::optional<std::string>& refusal() const { return refusal_; }
    static constexpr long long kMostDigits = 1000;

private:
    struct NumberStyle {
        std::string body;                                       // the section the style writes itself
        std::string colour;                                     // "[Red]", or empty
        std::vector<std::pair<std::string, std::string>> maps;  // (condition, style applied)
    };
    struct CellStyle {
        std::string parent;
        std::string numberStyle;
    };
    std::optional<std::string> code(const std::string& numberStyle) const;

    std::map<std::string, NumberStyle> numberStyles_;
    std::map<std::string, CellStyle> cellStyles_;
    // The number style being read: its name, kind ("percentage-style"...),
    // what it has written so far, and the text of its current text element.
    std::string reading_;
    std::string kind_;
    NumberStyle style_;
    std::optional<std::string> text_;
    std::string currencyLocale_;
    bool inCurrency_ = false;
    bool truncates_ = true;      // a time style's hours stop at a day
    bool fromLanguage_ = false;  // the style takes the form of its language
    bool hasHours_ = false;
    std::optional<std::string> refusal_;
};

}  // namespace zb::sheet
