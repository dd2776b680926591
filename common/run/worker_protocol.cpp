// The messages between the main program and its worker processes; see worker_protocol.h.
#include "common/run/worker_protocol.h"

#include <charconv>

namespace zb::protocol {
namespace {

// Used by both parse and Formatter, so the two directions cannot drift apart. The comparison is
// case-sensitive: "ABORT" is no message.
constexpr std::string_view kMillionsKeyword = "millions";
constexpr std::string_view kAbortKeyword = "abort";
constexpr std::string_view kSoFarKeyword = "sofar";
constexpr std::string_view kChunkKeyword = "chunk";
constexpr std::string_view kTargetKeyword = "target";

// The carriage return counts as blank because LineReader splits at '\n' only, so a line ended by
// "\r\n" still carries its '\r'.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The next word of `rest` (blank-separated), removed from it.
std::string_view nextWord(std::string_view& rest) {
    std::size_t start = 0;
    while (start < rest.size() && isBlank(rest[start]))
        ++start;
    std::size_t end = start;
    while (end < rest.size() && !isBlank(rest[end]))
        ++end;
    std::string_view word = rest.substr(start, end - start);
    // Cuts up to the end of the word, leading blanks included. From "  abort \r" this leaves "
    // \r", and the next call returns an empty word, which is how callers see that nothing is left.
    rest.remove_prefix(end);
    return word;
}

std::optional<std::int32_t> parseNumber(std::string_view word) {
    std::int32_t value = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    auto [end, error] = std::from_chars(first, last, value);
    // from_chars stops quietly at the first character it cannot use, so the check on end is what
    // refuses "5x" and "3.5". A value beyond 32 bits, such as 2147483648, comes back as an error.
    if (word.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

// std::visit needs an overload for every alternative of Message, so a new message type does not
// compile until it has one here.
struct Formatter {
    std::string operator()(const Millions& m) const {
        return std::string(kMillionsKeyword) + " " + std::to_string(m.target);
    }
    std::string operator()(const Abort&) const { return std::string(kAbortKeyword); }
    std::string operator()(const SoFar& s) const {
        return std::string(kSoFarKeyword) + " " + std::to_string(s.value);
    }
    std::string operator()(const ChunkStarted& c) const {
        return std::string(kChunkKeyword) + " " + std::to_string(c.chunk);
    }
    std::string operator()(const TargetHeld& t) const {
        return std::string(kTargetKeyword) + " " + std::to_string(t.target);
    }
};

}  // namespace

std::optional<Message> parse(std::string_view line) {
    if (line.size() > kMaxLineLength) return std::nullopt;
    std::string_view rest = line;
    const std::string_view keyword = nextWord(rest);
    const std::string_view argument = nextWord(rest);
    // A third word refuses the whole line, as in "millions 5 6".
    if (!nextWord(rest).empty()) return std::nullopt;

    if (keyword == kAbortKeyword) {
        if (!argument.empty()) return std::nullopt;
        return Abort{};
    }
    if (keyword == kMillionsKeyword || keyword == kSoFarKeyword || keyword == kChunkKeyword ||
        keyword == kTargetKeyword) {
        // A missing argument is an empty word, which parseNumber refuses, so "chunk" alone is no
        // message.
        const auto number = parseNumber(argument);
        if (!number) return std::nullopt;
        if (keyword == kMillionsKeyword) return Millions{*number};
        if (keyword == kChunkKeyword) return ChunkStarted{*number};
        if (keyword == kTargetKeyword) return TargetHeld{*number};
        // Reached by elimination: a keyword added to the condition above without its own branch
        // would come out as SoFar.
        return SoFar{*number};
    }
    return std::nullopt;
}

std::string format(const Message& message) {
    return std::visit(Formatter{}, message);
}

// An unfinished line stays in pending_ between calls, and discarding_ also carries over, so a line
// may be split at any byte.
std::vector<std::string> LineReader::append(std::string_view bytes) {
    std::vector<std::string> lines;
    for (char c : bytes) {
        if (c == '\n') {
            if (!discarding_) lines.push_back(pending_);
            pending_.clear();
            discarding_ = false;
        } else if (!discarding_) {
            // Tested before the character is added, so a line of exactly kMaxLineLength is kept
            // and one character more drops it all, up to the next newline.
            if (pending_.size() == kMaxLineLength) {
                pending_.clear();
                discarding_ = true;
            } else {
                pending_.push_back(c);
            }
        }
    }
    return lines;
}

}  // namespace zb::protocol
