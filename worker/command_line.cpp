// The worker program's command line, as the main program writes it; see command_line.h.
#include "worker/command_line.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "common/records/settings_record.h"

namespace zb {
namespace {

constexpr double kSmallest16 = -32768;
constexpr double kLargest16 = 32767;
constexpr double kSmallest32 = -2147483648.0;
constexpr double kLargest32 = 2147483647.0;

std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A field as a whole number from `smallest` to `largest`: decimal text,
// halves to even.
std::optional<std::int64_t> wholeNumber(std::string_view field, double smallest, double largest) {
    field = trim(field);
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return std::nullopt;
    for (char c : field)
        if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    const double rounded = std::nearbyint(value);
    if (rounded < smallest || rounded > largest) return std::nullopt;
    return static_cast<std::int64_t>(rounded);
}

std::vector<std::string_view> fields(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto comma = text.find(',');
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return parts;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

std::variant<WorkerCommandLine, std::string> parseWorkerCommandLine(std::string_view text) {
    const std::string usage = " Expected \"<worker>,<share>\", \"-<worker>,<share>\" or \"<worker>\".";
    const auto parts = fields(text);
    const auto number = wholeNumber(parts[0], kSmallest16, kLargest16);
    if (!number)
        return "The worker number \"" + std::string(trim(parts[0])) +
               "\" is not a number from -32768 to 32767." + usage;
    WorkerCommandLine line;
    line.workerNumber = static_cast<int>(std::abs(*number));
    line.companionSettings = *number <= 0;
    if (parts.size() > 1) {
        const auto share = wholeNumber(parts[1], kSmallest32, kLargest32);
        if (!share)
            return "The share \"" + std::string(trim(parts[1])) +
                   "\" is not a number from -2147483648 to 2147483647." + usage;
        line.millionsTarget = static_cast<std::int32_t>(*share);
    }
    return line;
}

std::string workerSettingsFileName(const WorkerCommandLine& line) {
    return settingsFileName(line.companionSettings);
}

}  // namespace zb
