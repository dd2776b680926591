// What the casino-conditions lookup decides; see conditions_lookup.h.
#include "app/quillam/viewer/conditions_lookup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace zb::quillam::lookup {

namespace {

// Changes bytes one for one, so the result has the length of the input; replaceAll relies on that
// to use positions of the folded copy in the original. The lambda takes an unsigned char because
// std::tolower is undefined for negative values, which a plain char from UTF-8 text can be.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Only spaces go by default; the readers of reply fields pass " \r\t" as well, since a line split
// at '\n' may still end in a carriage return. A text of nothing but blanks gives an empty string.
std::string trim(const std::string& text, const char* blanks = " ") {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Every occurrence of `from` (letters in any case) replaced by `to`.
std::string replaceAll(const std::string& text, const std::string& from, const std::string& to) {
    // An empty key would match at every position without moving `at` forward, and the loop below
    // would not end.
    if (from.empty()) return text;
    // The search runs on the folded copy while the pieces are cut from `text`, so letters outside
    // the matches keep their case.
    const std::string folded = lower(text);
    const std::string key = lower(from);
    std::string out;
    std::size_t at = 0;
    for (std::size_t hit = folded.find(key); hit != std::string::npos; hit = folded.find(key, at)) {
        out += text.substr(at, hit - at) + to;
        // Goes on behind the match, so inserted text is not searched again: with "+|" replaced by
        // "|", "a++|" becomes "a+|".
        at = hit + from.size();
    }
    return out + text.substr(at);
}

// Gives one part more than there are separators, empty parts included. An empty text gives one
// empty part, so callers may read element 0 without a check.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t hit = text.find(separator); hit != std::string::npos; hit = text.find(separator, at)) {
        parts.push_back(text.substr(at, hit - at));
        at = hit + 1;
    }
    parts.push_back(text.substr(at));
    return parts;
}

// A whole number of the text (blanks and a carriage return around allowed).
std::optional<long long> wholeNumber(const std::string& text) {
    const std::string t = trim(text, " \r\t");
    long long value = 0;
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    if (t.empty()) return std::nullopt;
    // std::from_chars takes a leading minus but no plus, so a plus is stepped over first.
    const auto [ptr, ec] = std::from_chars(begin + (t[0] == '+' ? 1 : 0), end, value);
    // Stopping before the end means other characters follow, as in "12 casinos"; a value too large
    // for long long comes back as an error code. Both count as no number.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A number text converted to a 32-bit integer, rounding halves to even.
std::optional<std::int32_t> toLong(const std::string& text) {
    const std::string t = trim(text, " \r\t");
    if (t.empty()) return std::nullopt;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // std::from_chars also reads "inf" and "nan", hence the test for a finite value.
    if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
    // 72.5 becomes 72 and 73.5 becomes 74.
    const double rounded = std::nearbyint(value);  // the default rounding: a half to the even one
    // The range is tested before the cast, because converting a double that does not fit the
    // integer type is undefined.
    if (rounded < -2147483648.0 || rounded > 2147483647.0) return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

// Whether a reply is text as the service writes it: UTF-8, and no control
// characters but tab, carriage return and line feed.
bool isReplyText(const std::string& text) {
    // Takes one character per turn: `i` stands on a lead byte, which gives the length of the
    // sequence and the first bits of its code.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if ((lead < 0x20 && lead != '\t' && lead != '\r' && lead != '\n') || lead == 0x7F) return false;
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        // 0xC0 and 0xC1 could only begin overlong two-byte forms, so they fall through to the
        // refusal together with stray continuation bytes. That is why the check after the loop
        // needs no case for length 2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, before the loop would read
        // past it.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits. C2 A0 starts as 0x02 and becomes 0x80 | 0x20 =
            // 0xA0, the first code above the C1 controls, and passes.
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates, beyond U+10FFFF and the C1 controls.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF) || (code >= 0x80 && code <= 0x9F))
            return false;
        i += length;
    }
    return true;
}

// A decimal number of the text (blanks and a carriage return around allowed).
std::optional<double> decimalNumber(const std::string& text) {
    const std::string t = trim(text, " \r\t");
    if (t.empty()) return std::nullopt;
    double value = 0;
    // As in wholeNumber, a leading plus has to be skipped for std::from_chars.
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    const auto [ptr, ec] = std::from_chars(begin, t.data() + t.size(), value);
    if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Whether a code is one of the code table (after its rewrites).
bool isKnownCode(const std::string& text);

// The highest bet a game's line may name.
constexpr double kHighestBet = 1e9;

// Why the fields of one game line cannot be loaded, or nothing when they can.
std::optional<std::string> gameLineProblem(const std::vector<std::string>& fields) {
    // Stay empty until the line gives pen_min or pen_max, so that the comparison at the end is
    // made only when both are there.
    std::optional<double> lowest, highest;
    // Starts at 1 like the loop in readGames: what stands before the first '|' is neither checked
    // nor loaded. The first problem found ends the check.
    for (std::size_t k = 1; k < fields.size(); ++k) {
        const std::string& field = fields[k];
        const std::string shown = "\"" + trim(field, " \r\t") + "\"";
        // Empty fields, such as those from a doubled or trailing '|', are no problem.
        if (trim(field, " \r\t").empty()) continue;
        const auto equals = field.find('=');
        if (equals == std::string::npos) return shown + " is not a key with a value";
        const std::string key = lower(trim(field.substr(0, equals), " \r\t"));
        const std::string rest = field.substr(equals + 1);
        // The value ends at a second '=', the same cut readGames makes: "double=das=x" has the
        // value "das". The two must agree, or a value would be checked that is not the one shown.
        const std::string value = rest.substr(0, rest.find('='));
        if (trim(value, " \r\t").empty()) continue;  // takes no column
        if (key.empty()) return shown + " has no key";
        // Every penetration figure must lie in 0 to 100, but only pen_min and pen_max are
        // remembered for the comparison of the two.
        if (key == "penetration" || key == "pen_min" || key == "pen_max" || key == "pen_base" ||
            key == "pen_qual" || key == "pen_var") {
            const auto percent = decimalNumber(value);
            if (!percent || *percent < 0 || *percent > 100)
                return shown + " is not a penetration from 0 to 100 per cent";
            if (key == "pen_min") lowest = percent;
            if (key == "pen_max") highest = percent;
        } else if (key == "min" || key == "max") {
            const auto bet = decimalNumber(value);
            if (!bet || *bet < 0 || *bet > kHighestBet) return shown + " is not a bet of 0 or more";
        } else if (key == "game_id") {
            const auto id = wholeNumber(value);
            if (!id || *id < 1 || *id > INT32_MAX) return shown + " is not a game number";
        } else if (std::find(kRuleKeys.begin(), kRuleKeys.end(), key) == kRuleKeys.end()) {
            // Reached for a key that is neither a figure, a bet, the game number nor one of
            // kRuleKeys. For a rule key the next branch looks only at the value, so any known code
            // may stand under any of the eight keys.
            return shown + " is not a key this program knows";
        } else if (!isKnownCode(trim(value, " \r\t"))) {
            return shown + " is not a rule this program knows";
        }
    }
    // Equal ends are allowed; they describe a single penetration.
    if (lowest && highest && *lowest > *highest) return "its lowest penetration is above its highest";
    return std::nullopt;
}

// "1 casino found.", "2 casinos found."
std::string foundText(long long count, const char* one, const char* many) {
    // Only a count of exactly 1 takes the singular, so 0 would read "0 casinos found."
    return std::to_string(count) + " " + (count == 1 ? one : many) + " found.";
}

// Expects the host in lower case and without its port, as checkServiceAddress hands it over. A
// name that merely begins with "127." fails on the number of parts or on the digits, and so does a
// shortened form such as "127.1".
bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    const auto parts = split(host, '.');
    if (parts.size() != 4 || parts[0] != "127") return false;
    return std::all_of(parts.begin(), parts.end(), [](const std::string& p) {
        return !p.empty() && p.size() <= 3 &&
               std::all_of(p.begin(), p.end(), [](unsigned char c) { return std::isdigit(c); });
    });
}

// Works byte by byte, so a UTF-8 character becomes several escapes. The loop variable is unsigned
// to keep c >> 4 within 0 to 15, the range of kHex.
std::string percentEncoded(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

// ---- The service and its requests ----

ServiceCheck checkServiceAddress(const std::string& host) {
    if (trim(host).empty())
        return {
            false,
            "No casino-conditions service is set (the environment variable ZB_CONDITIONS_SERVICE); nothing "
            "was sent."};
    // Scheme and host are compared in lower case; the refusal message below shows the address as
    // it was typed.
    const std::string folded = lower(trim(host));
    const auto schemeEnd = folded.find("://");
    const std::string scheme = schemeEnd == std::string::npos ? "" : folded.substr(0, schemeEnd);
    std::string authority = schemeEnd == std::string::npos ? "" : folded.substr(schemeEnd + 3);
    // The path, query and fragment are cut off before the search for '@', so an '@' in the path
    // cannot be taken for the end of a user name.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // What stands before the last '@' is user information; the host to be judged comes after it.
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::string name = authority;
    if (!name.empty() && name[0] == '[') {
        // The colons inside brackets belong to an IPv6 address, so the name runs through the ']'.
        // Without a ']' find gives npos, npos + 1 is 0, and the empty name is refused below.
        name = name.substr(0, name.find(']') + 1);
    } else if (const auto colon = name.find(':'); colon != std::string::npos) {
        // Drops the port: "localhost:8080" is judged as "localhost".
        name = name.substr(0, colon);
    }
    // An address without "://" has an empty scheme and an empty name, so it is refused even when
    // the host alone would do.
    if (!name.empty() && (scheme == "https" || (scheme == "http" && isLoopbackHost(name)))) return {true, {}};
    return {false, "The user name and password go only over https or to this computer; " + trim(host) +
                       " was refused and nothing was sent."};
}

std::string searchRequest(const std::string& typed) {
    std::string text = trim(typed);
    if (text.empty()) text = kEmptySearchText;
    // Must come before the encoding, which would turn the apostrophe into %27 and leave nothing to
    // replace. The service receives "%26apost%3B".
    text = replaceAll(text, "'", "&apost;");
    return std::string(kRequestBase) + "search_casinos&casino_subtext=" + percentEncoded(text);
}

std::string myConditionsRequest() {
    return std::string(kRequestBase) + "list_myconditions";
}

// The id is text from the service's own list, so it is encoded too: an '&' in it would otherwise
// begin a new parameter.
std::string gamesRequest(const std::string& casinoId) {
    return std::string(kRequestBase) + "list_games&casino_id=" + percentEncoded(casinoId);
}

// ---- Transfer states ----

std::optional<std::string> statusText(int state, int responseCode, const std::string& responseInfo) {
    switch (state) {
        case 1:
            return "Looking up the IP address of the specified host computer.";
        case 2:
            // The literal is split because a hex escape takes every hex digit that follows:
            // unsplit, "\xA0" would swallow the "add" of "address". The two bytes are a no-break
            // space in UTF-8.
            return "Successfully found the IP\xC2\xA0"
                   "address of the specified host computer";
        case 3:
            return "Connecting to the host computer.";
        case 4:
            return "Successfully connected to the host computer.";
        case 5:
            return "Sending a request to the host computer.";
        case 6:
            return "Successfully sent the request.";
        case 7:
            return "Receiving a response from the host computer.";
        case 8:
            // An empty text, not nullopt: the state is known and has nothing to say, unlike the
            // numbers of the default case.
            return std::string();
        case 9:
            return "Disconnecting from the host computer.";
        case 10:
            return "Successfully disconnected from the host computer.";
        case kStateFailed:
            // No answer at all (the connection refused, the host not found)
            // is said in words; an answer of the service is its code and reason.
            if (responseCode <= 0)
                return "The conditions service could not be reached (" + responseInfo +
                       "); nothing was loaded.";
            return std::to_string(responseCode) + ": " + responseInfo;
        case kStateCompleted:
            return "The request has completed and all data has been received.";
        default:
            return std::nullopt;
    }
}

std::string transferEndText(TransferEnd end, const TransferLimits& limits) {
    switch (end) {
        case TransferEnd::TimedOut:
            return "The conditions service did not answer within " + std::to_string(limits.silenceSeconds) +
                   " seconds; the request was stopped and nothing was loaded.";
        case TransferEnd::TooLarge:
            // Whole kilobytes: the default limit of 1 << 20 bytes reads as 1024 KB.
            return "The reply was larger than " + std::to_string(limits.mostReplyBytes / 1024) +
                   " KB; it was not read and nothing was loaded.";
        case TransferEnd::Stopped:
            return "The request was stopped; nothing was loaded.";
        case TransferEnd::TookTooLong:
            return "The reply of the conditions service took longer than " +
                   std::to_string(limits.wholeSeconds) +
                   " seconds in all; the request was stopped and nothing was loaded.";
    }
    // The switch has no default, so this is reached only by a value outside the four enumerators.
    return {};
}

std::string redirectText(int code, const std::string& location) {
    // The address is the service's text: shown printable, and not at any length.
    constexpr std::size_t kMostShown = 120;
    std::string shown;
    for (const char c : location.substr(0, kMostShown))
        shown += c >= ' ' && c <= '~' ? c : '?';
    if (location.size() > kMostShown) shown += "...";
    // A redirect that names no address leaves out the "to" part and shows the code alone.
    const std::string where = shown.empty() ? "" : " to \"" + shown + "\"";
    return "The conditions service answered with a redirect (" + std::to_string(code) + where +
           "), which was not followed; nothing was loaded.";
}

// ---- Replies ----

namespace {

// The games grid and its rows emptied and hidden, the casino list shown when
// it holds any, the titles those of a new search and `status` said.
void clearGames(LookupData& data, const std::string& status) {
    data.grid = grid::GridDescription(1, 2);
    data.grid.setRows(0);
    // These vectors run parallel to the grid's rows, so they are emptied together with it;
    // clickGrid indexes them by row.
    data.penMin.clear();
    data.penMax.clear();
    data.minBet.clear();
    data.maxBet.clear();
    data.gameIds.clear();
    data.rowHoldsGame.clear();
    data.rowRefusal.clear();
    data.gridShown = false;
    // Whether the list stays is read from its names. A caller that wants the list gone must clear
    // casinoNames before calling, as readCasinoList and refuseReply do.
    data.listShown = !data.casinoNames.empty();
    data.resultsTitle = "     Fernlow search results";
    data.prompt = data.listShown ? "Try another casino or search." : "Try another search.";
    data.status = status;
}

}  // namespace

// Turns the reply into one flat run of fields: the count in field 0, then three fields for each
// casino, of which the second is the id and the third the name. Nothing is added to the list
// before the count and all ids to be shown have passed.
void readCasinoList(LookupData& data, const std::string& reply) {
    // 1. Empty the list
    data.casinoNames.clear();
    data.casinoIds.clear();
    data.listShown = false;
    // 2. A refused log-in
    if (lower(reply).find("401 authorization required") != std::string::npos) {
        data.status = kInvalidLogin;
        return;
    }
    // 3. Line feeds as separators; the field names and a "+" before a separator go
    std::string text = replaceAll(reply, "\n", "|");
    text = replaceAll(text, "casino=", "");
    text = replaceAll(text, "casino_id=", "");
    text = replaceAll(text, "+|", "|");
    // 4. The count, a whole number that the fields bear out, or the reply is refused
    const std::vector<std::string> fields = split(text, '|');
    const auto announced = wholeNumber(fields[0]);
    // Integer division leaves out an incomplete last group. Two casinos and a closing line feed
    // give 8 fields, and (8 - 1) / 3 is 2.
    const long long available = static_cast<long long>(fields.size() - 1) / 3;
    // The order matters: `announced` is dereferenced only once it is known to hold a number. The
    // text check takes the reply as received, not the rewritten copy.
    bool whole = isReplyText(reply) && announced && *announced >= 0 && *announced <= available;
    // Caps what is shown, while the announced number is kept for the status line. Entries beyond
    // the cap are counted but their ids are not looked at.
    const long long count = whole ? std::min<long long>(*announced, kMostCasinos) : 0;
    // One blank id refuses the whole reply, since the id is what gamesRequest needs to ask for
    // that casino's games.
    for (long long i = 1; whole && i <= count; ++i)
        whole = !trim(fields[static_cast<std::size_t>(3 * i - 1)], " \r\t").empty();
    if (!whole) {
        // The games shown were of a casino of the list this reply replaces.
        clearGames(data, kNotACasinoList);
        return;
    }
    if (*announced > kMostCasinos)
        data.status = "The service found " + std::to_string(*announced) + " casinos; the first " +
                      std::to_string(kMostCasinos) + " are shown.";
    // 5. None
    if (count == 0) {
        // The list stays hidden, as step 1 left it.
        data.resultsTitle = "     Fernlow search Results: No casinos found.";
        data.prompt = "Try another search.";
        return;
    }
    // 6. The list
    data.resultsTitle = "     Fernlow search Results: " + foundText(count, "casino", "casinos");
    data.prompt = "Click on the desired casino below or try another search.";
    data.listShown = true;
    for (long long i = 1; i <= count; ++i) {
        // Casino 1 has its id in field 2 and its name in field 3, casino 2 in fields 5 and 6. Both
        // vectors grow together, so one index serves for both; field 3i - 2 is not used.
        data.casinoIds.push_back(fields[static_cast<std::size_t>(3 * i - 1)]);
        data.casinoNames.push_back(fields[static_cast<std::size_t>(3 * i)]);
    }
}

void readGames(LookupData& data, const std::string& reply) {
    using grid::GridDescription;
    // 1. The count, a whole number that the lines bear out, or the reply is refused
    const std::vector<std::string> lines = split(reply, '\n');
    const auto announced = wholeNumber(lines[0]);
    // Game l needs index 2l - 1, so n lines hold n / 2 games: two games need index 3, that is 4
    // lines.
    const long long available = static_cast<long long>(lines.size()) / 2;
    if (!isReplyText(reply) || !announced || *announced < 0 || *announced > available) {
        clearGames(data, kNotAGamesList);
        return;
    }
    if (*announced > kMostGames)
        data.status = "The casino has " + std::to_string(*announced) + " games; the first " +
                      std::to_string(kMostGames) + " are shown.";
    const int rows = static_cast<int>(std::min<long long>(*announced, kMostGames));
    data.grid = GridDescription(std::max(rows, 1), 2);
    data.grid.setRows(rows);
    data.grid.setFixedRows(0);
    data.grid.setFixedCols(0);
    // 2. Empty the four arrays
    data.penMin.assign(static_cast<std::size_t>(rows), "");
    data.penMax.assign(static_cast<std::size_t>(rows), "");
    data.minBet.assign(static_cast<std::size_t>(rows), "");
    data.maxBet.assign(static_cast<std::size_t>(rows), "");
    // A row keeps nullopt until its line gives a usable game_id; a click on its last column then
    // does nothing.
    data.gameIds.assign(static_cast<std::size_t>(rows), std::nullopt);
    data.rowHoldsGame.assign(static_cast<std::size_t>(rows), false);
    data.rowRefusal.assign(static_cast<std::size_t>(rows), "");
    // 3. Each game's fields; rule codes take the next column of the row
    for (int l = 1; l <= rows; ++l) {
        const std::size_t r = static_cast<std::size_t>(l - 1);
        const std::vector<std::string> fields = split(lines[static_cast<std::size_t>(2 * l - 1)], '|');
        data.grid.setText(l - 1, 0, std::to_string(l));
        if (const auto problem = gameLineProblem(fields))
            data.rowRefusal[r] = "Game " + std::to_string(l) + " was not loaded: " + *problem + ".";
        // The last column used in this row. Column 0 holds the game's number, so the first rule
        // code goes to column 1.
        int column = 0;
        for (std::size_t k = 1; k < fields.size(); ++k) {
            const auto equals = fields[k].find('=');
            if (equals == std::string::npos) continue;  // no value: takes no column
            const std::string key = lower(fields[k].substr(0, equals));
            const std::string rest = fields[k].substr(equals + 1);
            const std::string value = rest.substr(0, rest.find('='));
            // Set before the `continue` below, so a line that gives only penetration figures still
            // counts as a game.
            if (!key.empty() && !trim(value, " \r\t").empty()) data.rowHoldsGame[r] = true;
            // These figures are checked by gameLineProblem but not shown, and must not reach the
            // last branch, which would give them a column as if they were rule codes.
            if (key == "penetration" || key == "pen_base" || key == "pen_qual" || key == "pen_var") continue;
            if (key == "pen_min")
                data.penMin[r] = value;
            else if (key == "pen_max")
                data.penMax[r] = value;
            else if (key == "min")
                data.minBet[r] = value;
            else if (key == "max")
                data.maxBet[r] = value;
            else if (key == "game_id") {
                // A number that does not fit 32 bits leaves the id empty instead of being cut down
                // to another game's number.
                if (const auto id = wholeNumber(value); id && *id >= INT32_MIN && *id <= INT32_MAX)
                    data.gameIds[r] = static_cast<std::int32_t>(*id);
            } else if (!value.empty()) {
                // The grid widens when a row runs out of columns, and stays that wide for all
                // rows. It starts with 2 columns: the first code takes column 1, the second finds
                // column 1 to be the last and adds column 2.
                if (column == data.grid.cols() - 1) data.grid.setCols(data.grid.cols() + 1);
                ++column;
                data.grid.setText(l - 1, column, value);
            }
        }
    }
    // 4. No games: the casino list again
    if (rows == 0) {
        data.resultsTitle = "     Fernlow search Results: No games found.";
        data.prompt =
            "There are no games in the database for the selected casino. Try another casino or search.";
        data.listShown = true;
        data.gridShown = false;
        return;
    }
    // 5. The titles
    data.resultsTitle = "     " + data.selectedCasino + " : " + foundText(rows, "game", "games");
    data.prompt = "To load a rule set below, click on the desired row.";
    // 6. Penetration, bets and the page link
    const int cols = data.grid.cols() + 3;
    data.grid.setCols(cols);
    for (int r = 0; r < rows; ++r) {
        const std::size_t i = static_cast<std::size_t>(r);
        // Equal ends are shown once: "75" and "75" give "75%", "65" and "75" give "65%-75%". The
        // comparison is of the texts, not of the numbers.
        const std::string pen = data.penMin[i] == data.penMax[i]
                                    ? data.penMin[i] + "%"
                                    : data.penMin[i] + "%-" + data.penMax[i] + "%";
        data.grid.setText(r, cols - 3, pen);
        data.grid.setText(r, cols - 2, "$" + data.minBet[i] + "-$" + data.maxBet[i]);
        // The link has to stay in the last column: clickGrid recognises it by its position.
        data.grid.setText(r, cols - 1, " ? ");
        grid::Cell& link = data.grid.cell(r, cols - 1);
        link.fore = grid::colours::kRed;
        link.bold = true;
    }
    // 7. Centred columns fitted to their texts; the grid instead of the list
    for (int c = 0; c < cols; ++c) {
        data.grid.setColAlignment(c, grid::Alignment::CentreCentre);
        data.grid.setColWidth(c, GridDescription::kFitToContents);
    }
    data.listShown = false;
    data.gridShown = true;
}

void refuseReply(LookupData& data, const std::string& status) {
    // Has to come before clearGames, which shows the list again if it still holds names. In Games
    // mode the list is kept and so comes back.
    if (data.mode == Mode::CasinoList) {
        data.casinoNames.clear();
        data.casinoIds.clear();
        data.selectedCasino.clear();
    }
    clearGames(data, status);
}

// ---- A click on the grid ----

GridClick clickGrid(const LookupData& data, int row, int col, const std::string& host) {
    // Starts as Nothing, so each early return below means that the click has no effect.
    GridClick click;
    if (!data.gridShown || row < 0 || row >= data.grid.rows() || col < 0 || col >= data.grid.cols())
        return click;
    // Tested before the row's game is judged, so the page of a game opens even when its rules are
    // refused.
    if (col == data.grid.cols() - 1) {
        const auto& id = data.gameIds[static_cast<std::size_t>(row)];
        if (!id) return click;
        std::string base = trim(host);
        // kDecodePage begins with a slash, so those at the end of the host are dropped to avoid a
        // double one.
        while (!base.empty() && base.back() == '/')
            base.pop_back();
        click.action = ClickAction::OpenPage;
        click.page = base + kDecodePage + std::to_string(*id);
        return click;
    }
    const auto holds = static_cast<std::size_t>(row);
    // Set for NoGame as well as for Apply; the action, not the row, tells the caller whether to
    // load.
    click.row = row;
    if (holds >= data.rowHoldsGame.size() || !data.rowHoldsGame[holds]) {
        click.action = ClickAction::NoGame;
        click.why = kRowWithoutGame;
    } else if (holds < data.rowRefusal.size() && !data.rowRefusal[holds].empty()) {
        click.action = ClickAction::NoGame;
        click.why = data.rowRefusal[holds];
    } else {
        click.action = ClickAction::Apply;
    }
    return click;
}

// ---- Applying a game ----

namespace {

constexpr char kYes = 'Y';
constexpr char kNo = 'N';

// One line of the code table: the spellings that mean the same, the option cells they set, and a
// deck count where 0 leaves the record's decks alone. The spellings must be in lower case, because
// the text is folded before it is compared.
struct CodeRule {
    std::vector<const char*> codes;
    std::vector<std::pair<int, char>> cells;
    int decks = 0;  // 1..8: the deck count
};

// Built on the first call and shared by isKnownCode and applyCode, so a code added here is both
// accepted in a reply and applied. "da2" sets nothing but has to be listed, or a game that names
// it would be refused.
const std::vector<CodeRule>& codeTable() {
    static const std::vector<CodeRule> kTable{
        {{"1d"}, {}, 1},
        {{"2d"}, {}, 2},
        {{"3d"}, {}, 3},
        {{"4d"}, {}, 4},
        {{"5d"}, {}, 5},
        {{"6d"}, {}, 6},
        {{"7d"}, {}, 7},
        {{"8d"}, {}, 8},
        {{"das"}, {{0, kYes}}},
        {{"dh2"}, {{1, kNo}}},
        {{"da2"}, {}},
        {{"d8"}, {{33, kNo}, {1, kNo}}},
        {{"d9"}, {{1, kNo}, {33, kNo}, {36, kNo}}},
        {{"d10", "d11"}, {{1, kNo}, {24, kNo}, {36, kNo}, {33, kNo}}},
        {{"ls", "lsr"}, {{2, kYes}}},
        {{"sp3"}, {{3, kYes}, {79, kNo}}},
        {{"sp2"}, {{3, kNo}, {79, kYes}}},
        {{"sp1"}, {{3, kNo}, {79, kNo}}},
        {{"nr", "nrs"}, {{3, kNo}}},
        {{"nspa"}, {{4, kNo}, {69, kYes}}},
        {{"spa1"}, {{4, kNo}, {69, kNo}}},
        {{"spa2", "spa3"}, {{4, kYes}, {69, kNo}}},
        {{"ra", "rsa"}, {{4, kYes}}},
        {{"h17"}, {{6, kYes}}},
        {{"s17"}, {{6, kNo}}},
        {{"fd"}, {{7, kYes}}},
        {{"fu", "fup"}, {{7, kNo}}},
        {{"dtt"}, {{9, kYes}}},
        {{"o/u"}, {{11, kYes}}},
        {{"o/u*"}, {{11, kYes}, {70, kYes}}},
        {{"eh"}, {{23, kYes}, {12, kYes}}},
        {{"npk"}, {{12, kNo}}},
        {{"hspa"}, {{13, kYes}}},
        {{"dbx"}, {{14, kYes}}},
        {{"d3"}, {{15, kYes}}},
        {{"da4", "dax"}, {{15, kNo}}},
        {{"es"}, {{16, kYes}}},
        {{"pk"}, {{17, kNo}}},
        {{"21p"}, {{19, kYes}}},
        {{"ni"}, {{20, kNo}}},
        {{"nh"}, {{23, kYes}}},
        {{"6uw"}, {{27, kYes}}},
        {{"2n", "n2:1", "b21"}, {{30, kYes}}},
        {{"e10", "es10"}, {{34, kYes}}},
        {{"ajh"}, {{37, kYes}}},
        {{"ma"}, {{38, kYes}}},
        {{"ma1"}, {{38, kYes}, {65, kYes}}},
        {{"ma2"}, {{38, kYes}, {66, kYes}}},
        {{"ma3"}, {{38, kYes}, {67, kYes}}},
        {{"rm"}, {{39, kYes}}},
        {{"td"}, {{40, kYes}}},
        {{"5c21"}, {{41, kYes}}},
        {{"6c21"}, {{42, kYes}}},
        {{"777"}, {{43, kYes}}},
        {{"da3"}, {{50, kNo}}},
        {{"nsjq"}, {{52, kYes}}},
        {{"n1:1", "bje"}, {{53, kYes}}},
        {{"bo"}, {{54, kYes}}},
        {{"s7"}, {{55, kYes}}},
        {{"rb"}, {{56, kYes}}},
        {{"tbj"}, {{59, kYes}}},
        {{"aj2"}, {{68, kYes}}},
        {{"na"}, {{69, kYes}}},
        {{"21w"}, {{71, kYes}}},
        {{"678"}, {{72, kYes}}},
        {{"os"}, {{77, kYes}}},
        {{"nw"}, {{92, kYes}}},
        {{"21m"}, {{97, kYes}}},
    };
    return kTable;
}

// No replacement is itself a text to be rewritten, so one pass is enough and the order of the
// entries does not matter.
constexpr std::array<std::pair<const char*, const char*>, 6> kRewrites{{
    {"d8-11", "d8"},
    {"d9-11", "d9"},
    {"d1011", "d10"},
    {"ma1-2", "ma2"},
    {"ma1-3", "ma1"},
    {"ma2-3", "ma3"},
}};

// The cells above the reset range that a code sets.
constexpr std::array<int, 2> kHighCells{92, 97};

// Written after the reset and before the row's codes, so a code can take a default back: "nr"
// turns cell 3 off, "d8" turns off cells 33 and 1.
constexpr std::array<std::pair<int, char>, 11> kDefaults{{
    {18, kYes},
    {20, kYes},
    {22, kYes},
    {3, kYes},
    {34, kNo},
    {16, kNo},
    {2, kNo},
    {1, kYes},
    {24, kYes},
    {33, kYes},
    {36, kYes},
}};

// Folds and rewrites in the same way as applyCode, and the two have to stay alike: a code accepted
// here but not found there would be dropped without a message. Blanks are not removed; the caller
// trims.
bool isKnownCode(const std::string& text) {
    std::string code = lower(text);
    for (const auto& [from, to] : kRewrites)
        if (code == from) code = to;
    return std::any_of(codeTable().begin(), codeTable().end(), [&](const CodeRule& rule) {
        return std::any_of(rule.codes.begin(), rule.codes.end(), [&](const char* c) { return code == c; });
    });
}

// A cell that is on holds -1, not 1.
constexpr int kOn = -1;
constexpr int kOff = 0;

void setCell(SettingsRecord& settings, int cell, char value) {
    settings.SetOptionFlag(cell, value == kYes ? kOn : kOff);
}

}  // namespace

// The whole text must equal a code. An empty cell therefore changes nothing, which matters for
// rows with fewer codes than the widest one.
void applyCode(SettingsRecord& settings, const std::string& text) {
    std::string code = lower(text);
    for (const auto& [from, to] : kRewrites)
        if (code == from) code = to;
    for (const CodeRule& rule : codeTable()) {
        if (std::none_of(rule.codes.begin(), rule.codes.end(), [&](const char* c) { return code == c; }))
            continue;
        // The deck count is no option cell and applyGame does not reset it: a game without one of
        // "1d" to "8d" leaves the record's count as it was.
        if (rule.decks > 0) settings.TableDecks = static_cast<std::int16_t>(rule.decks);
        for (const auto& [cell, value] : rule.cells)
            setCell(settings, cell, value);
        return;
    }
}

std::int16_t lookupPenetration(const std::string& penMin, const std::string& penMax) {
    // Stays 0 when either end is missing or no number, and the lower bound below then turns it
    // into 33.
    std::int16_t penetration = 0;
    const auto low = toLong(penMin);
    const auto high = toLong(penMax);
    if (low && high) {
        // Added as doubles, since the sum of two 32-bit values may not fit 32 bits.
        const double mean = (static_cast<double>(*low) + static_cast<double>(*high)) / 2.0;
        // 70 and 75 have the middle 72.5, which gives 72; 75 and 80 have 77.5, which gives 78.
        // Both ends were already rounded to whole numbers by toLong.
        const double rounded = std::nearbyint(mean);
        // Guards the cast to 16 bits. A middle that is too large becomes 32767 and ends as 100,
        // one far below zero becomes 0 and ends as 33.
        if (rounded >= -32768.0 && rounded <= 32767.0)
            penetration = static_cast<std::int16_t>(rounded);
        else
            penetration = rounded > 0 ? 32767 : 0;
    }
    if (penetration < 10) penetration = 33;
    if (penetration > 100) penetration = 100;
    return penetration;
}

// Takes the row as given, without looking at rowHoldsGame or rowRefusal; that decision is
// clickGrid's. The columns gone through include the penetration and bet texts, but those contain
// '%' or '$', which no code does, so applyCode passes over them.
std::int16_t applyGame(SettingsRecord& settings, const LookupData& data, int row) {
    // 1. Reset the cells, keeping cell 17
    const std::int16_t kept = settings.GetOptionFlag(kKeptCell);
    for (int cell = 0; cell <= kLastResetCell; ++cell)
        setCell(settings, cell, kNo);
    for (const int cell : kHighCells)
        setCell(settings, cell, kNo);
    settings.SetOptionFlag(kKeptCell, kept);
    // 2. The defaults
    for (const auto& [cell, value] : kDefaults)
        setCell(settings, cell, value);
    // 3. The row's codes, in column order
    for (int col = 1; col <= data.grid.cols() - 2; ++col)
        applyCode(settings, data.grid.text(row, col));
    // 5-6. The penetration
    const std::size_t r = static_cast<std::size_t>(row);
    // A row beyond the stored ranges counts as one without figures and gives 33.
    return lookupPenetration(r < data.penMin.size() ? data.penMin[r] : "",
                             r < data.penMax.size() ? data.penMax[r] : "");
}

}  // namespace zb::quillam::lookup
