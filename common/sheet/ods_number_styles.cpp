// The number styles of an .ods file as format codes; see ods_number_styles.h.
#include "common/sheet/ods_number_styles.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

namespace zb::sheet {
namespace {

// Turns the number styles of an .ods file into format codes while the file is being parsed, and
// later finds the code for a cell style. Opening a number style sets the reading state, the
// elements inside it append to one body, character data gathers in a buffer until its element
// ends, and closing the style stores the result by name. Links between styles are kept as names
// and followed only on lookup, so a style may name one that comes later; lookups belong after
// parsing.
bool isNumberStyle(std::string_view name) {
    return name == "number-style" || name == "percentage-style" || name == "currency-style" ||
           name == "date-style" || name == "time-style" || name == "text-style" || name == "boolean-style";
}

int placesOf(const std::string& text, int otherwise) {
    // from_chars leaves the value untouched when there is no number, so a missing attribute yields
    // the fallback. So does a count outside 0 to 30: "31" with a fallback of 0 gives 0, which
    // keeps the strings built from it short.
    int value = otherwise;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && value >= 0 && value <= 30 ? value : otherwise;
}

// A literal text in a format code: as it is where every character stands
// for itself there, else in quotes.
std::string literalCode(const std::string& text) {
    if (text.empty()) return {};
    if (std::all_of(text.begin(), text.end(), [](char c) {
            return std::string_view(" $-+/():!^&'~{}<>=").find(c) != std::string_view::npos;
        }))
        return text;
    std::string quoted = "\"";
    // A quote inside the text would end the quoted literal early, so it is dropped.
    for (char c : text)
        if (c != '"') quoted.push_back(c);
    return quoted + "\"";
}

// The digits of number:number and number:scientific-number: the integer
// part (at least `integers` zeros, grouped by thousands), the decimals
// (`least` of them always shown, up to `most`).
std::string digitsCode(int integers, bool grouping, int least, int most) {
    // Grouping needs at least four places, so that a digit stands before the comma. With one
    // integer digit, grouping and two fixed decimals, places is 4, the whole part "###0" becomes
    // "#,##0", and the result is "#,##0.00".
    const int places = std::max(integers, grouping ? 4 : 1);
    std::string whole(static_cast<std::size_t>(places - integers), '#');
    whole.append(static_cast<std::size_t>(integers), '0');
    if (grouping) whole.insert(whole.size() - 3, 1, ',');
    if (most <= 0) return whole;
    // Without this cap, a minimum above the maximum would make the count of "#" below negative,
    // which turns into a huge size.
    least = std::min(least, most);
    return whole + "." + std::string(static_cast<std::size_t>(least), '0') +
           std::string(static_cast<std::size_t>(most - least), '#');
}

// The Windows locale number of a language and country, as currency symbols
// of locale-tagged formats carry it ("[$€-407]"); 0 when not known.
int localeNumber(const std::string& locale) {
    static const std::map<std::string, int> numbers = {
        {"de-AT", 0xC07},  {"de-CH", 0x807}, {"de-DE", 0x407},  {"da-DK", 0x406}, {"en-AU", 0xC09},
        {"en-CA", 0x1009}, {"en-GB", 0x809}, {"en-IE", 0x1809}, {"en-US", 0x409}, {"es-ES", 0xC0A},
        {"es-MX", 0x80A},  {"fi-FI", 0x40B}, {"fr-BE", 0x80C},  {"fr-CA", 0xC0C}, {"fr-CH", 0x100C},
        {"fr-FR", 0x40C},  {"it-IT", 0x410}, {"ja-JP", 0x411},  {"nb-NO", 0x414}, {"nl-BE", 0x813},
        {"nl-NL", 0x413},  {"pl-PL", 0x415}, {"pt-BR", 0x416},  {"pt-PT", 0x816}, {"ru-RU", 0x419},
        {"sv-SE", 0x41D},  {"zh-CN", 0x804}};
    const auto found = numbers.find(locale);
    return found == numbers.end() ? 0 : found->second;
}

// The colour names a format code knows, by the colour LibreOffice writes.
std::string colourName(const std::string& colour) {
    static const std::map<std::string, std::string> names = {
        {"#000000", "[Black]"},   {"#0000ff", "[Blue]"}, {"#00ffff", "[Cyan]"},  {"#00ff00", "[Green]"},
        {"#ff00ff", "[Magenta]"}, {"#ff0000", "[Red]"},  {"#ffffff", "[White]"}, {"#ffff00", "[Yellow]"}};
    // The table's keys are in lower case, so "#FF0000" must be lowered to find "[Red]". A colour
    // outside the table gives an empty string, and the section then has no colour.
    std::string lower = colour;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const auto found = names.find(lower);
    return found == names.end() ? std::string() : found->second;
}

// A section's condition ("value()>=0") in a format code's form (">=0").
std::string sectionCondition(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    // The 7 is the length of "value()". Spaces are already gone, so "value() >= 0" also becomes
    // ">=0", the exact form code() compares with.
    return text.rfind("value()", 0) == 0 ? text.substr(7) : text;
}

}  // namespace

void OdsNumberStyles::element(std::string_view name, const Attribute& attribute) {
    if (name == "style" && attribute("family") == "table-cell") {
        cellStyles_[attribute("name")] = {attribute("parent-style-name"), attribute("data-style-name")};
        return;
    }
    if (isNumberStyle(name)) {
        // A filled reading_ means that a number style is open. The state below is reset here
        // because the previous style's values would otherwise carry over.
        reading_ = attribute("name");
        kind_ = std::string(name);
        style_ = {};
        // A missing attribute counts as true; "false" alone lets hours run past a day.
        truncates_ = attribute("truncate-on-overflow") != "false";
        // A date or time style in its language's own form (the writer's
        // default style): for the United States English of this program,
        // or no language named, that form's short date and time.
        const std::string language = attribute("language"), country = attribute("country");
        fromLanguage_ = attribute("format-source") == "language" && (language.empty() || language == "en") &&
                        (country.empty() || country == "US");
        hasHours_ = false;
        return;
    }
    // Outside a number style nothing below applies. This also keeps the text-properties of a cell
    // style from setting a number style's colour.
    if (reading_.empty()) return;
    // The first excessive count is kept as the reason, and parsing goes on; the caller asks for
    // refusal() afterwards.
    if (!refusal_)
        for (const char* digits : {"decimal-places", "min-decimal-places", "min-integer-digits",
                                   "min-exponent-digits", "min-numerator-digits", "min-denominator-digits"}) {
            const std::string text = attribute(digits);
            long long count = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
            // A count too large for long long is refused like any other past the limit, while text
            // that is no number passes. So "1001" is refused, and "1000" goes on to placesOf,
            // which uses its fallback.
            if (!(error == std::errc() && count > kMostDigits) && error != std::errc::result_out_of_range)
                continue;
            refusal_ = "the file is damaged: its number style \"" + reading_ + "\" asks for " + text +
                       " digits (number:" + digits + "), more than the " + std::to_string(kMostDigits) +
                       " a style may show here";
            break;
        }
    const bool isLong = attribute("style") == "long";
    if (name == "number") {
        // The decimals are also the fallback for their own minimum: two decimals alone give
        // "0.00", but with a minimum of 0 they give "0.##".
        const int decimals = placesOf(attribute("decimal-places"), 0);
        std::string part =
            digitsCode(placesOf(attribute("min-integer-digits"), 1), attribute("grouping") == "true",
                       placesOf(attribute("min-decimal-places"), decimals), decimals);
        // A display factor of 1,000 is a comma after the digits, of 1,000,000 two.
        for (std::string factor = attribute("display-factor");
             factor.size() > 3 && factor.back() == '0' && factor.ends_with("000");
             factor.resize(factor.size() - 3))
            part += ",";
        style_.body += part;
    } else if (name == "scientific-number") {
        const int decimals = placesOf(attribute("decimal-places"), 0);
        style_.body +=
            digitsCode(placesOf(attribute("min-integer-digits"), 1), false,
                       placesOf(attribute("min-decimal-places"), decimals), decimals) +
            "E+" + std::string(static_cast<std::size_t>(placesOf(attribute("min-exponent-digits"), 2)), '0');
    } else if (name == "fraction") {
        // A missing integer count differs from a count of 0: without the attribute the code is
        // "?/?", with 0 it is "# ?/?".
        if (const std::string integers = attribute("min-integer-digits"); !integers.empty()) {
            const int zeros = placesOf(integers, 0);
            style_.body +=
                (zeros == 0 ? std::string("#") : std::string(static_cast<std::size_t>(zeros), '0')) + " ";
        }
        style_.body +=
            std::string(static_cast<std::size_t>(std::max(1, placesOf(attribute("min-numerator-digits"), 1))),
                        '?') +
            "/";
        // A fixed denominator is written as its digits, giving "?/8" for 8; otherwise question
        // marks stand for its places.
        const std::string denominator = attribute("denominator-value");
        style_.body +=
            denominator.empty()
                ? std::string(
                      static_cast<std::size_t>(std::max(1, placesOf(attribute("min-denominator-digits"), 1))),
                      '?')
                : denominator;
    } else if (name == "text" || name == "currency-symbol") {
        // Setting text_, even to an empty string, starts the collecting that characters() does and
        // end() finishes.
        text_ = std::string();
        inCurrency_ = name == "currency-symbol";
        if (inCurrency_)
            currencyLocale_ = attribute("language").empty() || attribute("country").empty()
                                  ? std::string()
                                  : attribute("language") + "-" + attribute("country");
    } else if (name == "text-content") {
        style_.body += "@";
    } else if (name == "boolean") {
        // This one element writes three sections, for positive, negative and zero, so 1 shows TRUE
        // and 0 shows FALSE.
        style_.body += "\"TRUE\";\"TRUE\";\"FALSE\"";
    } else if (name == "year") {
        style_.body += isLong ? "yyyy" : "yy";
    } else if (name == "month") {
        style_.body += attribute("textual") == "true" ? (isLong ? "mmmm" : "mmm") : (isLong ? "mm" : "m");
    } else if (name == "day") {
        style_.body += isLong ? "dd" : "d";
    } else if (name == "day-of-week") {
        style_.body += isLong ? "dddd" : "ddd";
    } else if (name == "hours") {
        hasHours_ = true;
        // Hours past a day are shown as such in a time style that says so.
        const std::string hours = isLong ? "hh" : "h";
        // The brackets keep 30 hours as 30 where a plain "h" would show 6.
        style_.body += kind_ == "time-style" && !truncates_ ? "[" + hours + "]" : hours;
    } else if (name == "minutes") {
        style_.body += isLong ? "mm" : "m";
    } else if (name == "seconds") {
        style_.body += isLong ? "ss" : "s";
        if (const int decimals = placesOf(attribute("decimal-places"), 0); decimals > 0)
            style_.body += "." + std::string(static_cast<std::size_t>(decimals), '0');
    } else if (name == "am-pm") {
        style_.body += "AM/PM";
    } else if (name == "text-properties") {
        style_.colour = colourName(attribute("color"));
    } else if (name == "map") {
        // The applied style is kept by name, and the order of the maps matters, since code() tests
        // them by position.
        style_.maps.emplace_back(sectionCondition(attribute("condition")), attribute("apply-style-name"));
    }
}

void OdsNumberStyles::characters(std::string_view text) {
    // Text may arrive in several pieces, hence the append. Between text elements text_ is unset,
    // and character data such as line breaks is dropped.
    if (text_) text_->append(text);
}

void OdsNumberStyles::end(std::string_view name) {
    if (reading_.empty()) return;
    if ((name == "text" || name == "currency-symbol") && text_) {
        if (name == "currency-symbol") {
            const int number = localeNumber(currencyLocale_);
            char hex[16] = "";
            // The locale follows the symbol in hexadecimal: de-DE is 0x407, so a euro sign gives
            // "[$€-407]". With no known locale hex stays empty, leaving "[$€]".
            if (number != 0) std::snprintf(hex, sizeof hex, "-%X", number);
            style_.body += "[$" + *text_ + hex + "]";
        } else if (kind_ == "percentage-style" && *text_ == "%") {
            // The sign must stay bare, as it is what makes a format code multiply by 100;
            // literalCode would put it in quotes and make it plain text.
            style_.body += "%";
        } else {
            style_.body += literalCode(*text_);
        }
        text_.reset();
        inCurrency_ = false;
    } else if (isNumberStyle(name)) {
        // The language's form replaces whatever the elements wrote. That can only be settled at
        // the end, when it is known whether a date style had hours.
        if (fromLanguage_ && kind_ == "date-style")
            style_.body = hasHours_ ? "MM/DD/YY HH:MM AM/PM" : "MM/DD/YY";
        else if (fromLanguage_ && kind_ == "time-style")
            style_.body = "HH:MM:SS AM/PM";
        // A later style of the same name replaces the earlier one.
        numberStyles_[reading_] = style_;
        reading_.clear();
        kind_.clear();
    }
}

std::optional<std::string> OdsNumberStyles::code(const std::string& numberStyle) const {
    const auto found = numberStyles_.find(numberStyle);
    if (found == numberStyles_.end()) return std::nullopt;
    const NumberStyle& style = found->second;
    // Only the applied style's colour and body are used, not its own maps, so styles that name
    // each other cannot cause endless recursion. An unknown name shows as "General".
    const auto section = [&](const std::string& name) -> std::string {
        const auto applied = numberStyles_.find(name);
        if (applied == numberStyles_.end()) return "General";
        const std::string body = applied->second.body.empty() ? "General" : applied->second.body;
        return applied->second.colour + body;
    };
    const std::string own = style.colour + (style.body.empty() ? "General" : style.body);
    // A plain "General" counts as no code, but one with a colour, such as "[Red]General", is
    // returned.
    if (style.maps.empty()) return own == "General" ? std::nullopt : std::optional(own);
    // The sections as a format code lays them out: positive (or not
    // negative) first, then negative, then zero; other conditions are
    // written before their sections.
    const auto& maps = style.maps;
    // The style's own body covers what its maps leave over: here the negative numbers, in the next
    // case zero.
    if (maps.size() == 1 && maps[0].first == ">=0") return section(maps[0].second) + ";" + own;
    if (maps.size() == 2 && maps[0].first == ">0" && maps[1].first == "<0")
        return section(maps[0].second) + ";" + section(maps[1].second) + ";" + own;
    // For example, a map of ">=100" to a style "0", with an own body of "0.00", gives
    // "[>=100]0;0.00".
    std::string code;
    for (const auto& [test, name] : maps)
        code += "[" + test + "]" + section(name) + ";";
    return code + own;
}

std::optional<std::string> OdsNumberStyles::codeOfCellStyle(const std::string& cellStyle) const {
    std::string name = cellStyle;
    // The nearest style that names a number style decides, even if that one yields no code. The
    // limit of 16 steps ends the walk when parents form a circle.
    for (int depth = 0; depth < 16; ++depth) {
        const auto found = cellStyles_.find(name);
        if (found == cellStyles_.end()) return std::nullopt;
        if (!found->second.numberStyle.empty()) return code(found->second.numberStyle);
        name = found->second.parent;
    }
    return std::nullopt;
}

}  // namespace zb::sheet
