// The messages between the main program and its worker processes.
//
// A worker is a child process of the main program, which holds the only ends
// of the worker's standard input and standard output. The two speak in text
// lines, one message a line, ended by "\n":
//
//   main program to worker, on the worker's standard input
//     "millions N"   the worker's run length in chunks of 1,000,000 rounds
//                    (chunks in a Quillam job); 0 or less sets no limit
//     "abort"        stop the job as soon as possible
//   worker to main program, on the worker's standard output
//     "sofar N"      a Quillam worker has played five more chunks
//     "chunk N"      a simulation or Quillam worker starts its chunk N (1 for
//                    the first)
//     "target N"     a simulation worker has taken a "millions" line and now
//                    plays N chunks in all: the number it was sent, or the
//                    chunks it has started when it was sent fewer (a chunk
//                    begun is always finished); 0 or less: no limit
//
// From the worker's "chunk" and "target" lines the main program knows, at
// every moment, the most chunks each worker can still come to play, so that
// it can move chunks from one worker to another without a chunk played twice
// or left out (share_balancer.h).
//
// Both sides use parse() and format(); nothing else builds or reads a line.
// A line that parse() does not take is not a message and changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zb::protocol {

struct Millions {
    std::int32_t target = 0;
    bool operator==(const Millions&) const = default;
};
struct Abort {
    bool operator==(const Abort&) const = default;
};
struct SoFar {
    std::int32_t value = 0;
    bool operator==(const SoFar&) const = default;
};

struct ChunkStarted {
    std::int32_t chunk = 0;
    bool operator==(const ChunkStarted&) const = default;
};
struct TargetHeld {
    std::int32_t target = 0;
    bool operator==(const TargetHeld&) const = default;
};

using Message = std::variant<Millions, Abort, SoFar, ChunkStarted, TargetHeld>;

// The largest share a worker takes, in millions of rounds (chunks): a
// 32-bit count on its command line and in "millions" lines.
inline constexpr std::int32_t kMostShareMillions = 2'147'483'647;

// The value a Quillam worker sends with every "sofar" (the receiver does not
// use it).
inline constexpr std::int32_t kSoFarValue = 111;

// The exit status of a simulation worker whose results file could not be
// saved because the data folder has no room left: the main program then
// stops the run and says so once, for all its workers.
inline constexpr int kExitNoRoom = 5;

// The longest line either side accepts; a longer one is dropped whole.
inline constexpr std::size_t kMaxLineLength = 64;

// The message a line holds, or nothing. The keyword is lower case; blanks
// around the line and between keyword and number, and a carriage return at
// the end, are allowed. The number is a decimal 32-bit integer.
std::optional<Message> parse(std::string_view line);

// The line of a message, without its line end.
std::string format(const Message& message);

// Splits a byte stream into lines as it arrives. A line longer than
// kMaxLineLength is dropped whole, up to and including its line end, so
// that a runaway sender cannot grow the buffer.
class LineReader {
public:
    // Appends bytes; returns the lines completed by them, without line ends.
    std::vector<std::string> append(std::string_view bytes);

private:
    std::string pending_;
    bool discarding_ = false;
};

}  // namespace zb::protocol
