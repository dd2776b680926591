// Moving the results block between memory and files.
//
// One serialiser walks the block's steps in their fixed order and clears the
// block, writes it, reads it (replacing what is in memory) or reads it and
// adds it into what is in memory. Reading never applies a stream it has not
// checked first: the whole stream is read into a buffer, its version and
// length are checked, and only then is anything replaced or added, so a
// short, damaged or foreign file leaves the block in memory as it was.
//
// Files are replaced atomically (written aside, then renamed over the old
// file), so a reader in another process sees either the old or the new
// block, never half of one.
//
// Exact counts. The stream keeps its version-1207 layout, whose Single
// elements are 32-bit floats (exact for whole numbers only up to
// 16,777,216). What the floats leave out of the block's values is carried by
// the exact-counts trailer that follows the stream in the files this system
// writes (a worker's partial results, the saved form of the archive): for
// every Single element of the stream, in stream order, the float
// v - float(v), so that float + remainder gives back v exactly for every
// whole number below 2^48, and to 48 bits any other value. The trailer ends
// with its element count, the fingerprint of the stream it belongs to and a
// tag, and is read from the end of what holds the stream: a stream without
// one (every file written before it, and by older programs) or with one
// that does not match is read as it stands. The fingerprint covers the
// stream only, so a trailer is taken only when each of its remainders r is
// one for its float f: finite, and float(f + r) == f (0 for a float that is
// not finite); a trailer that holds anything else is ignored as a whole, and
// the read says so. Older programs read the stream and never look past it.
#pragma once

#include <filesystem>
#include <span>
#include <stdexcept>

#include "common/records/byte_io.h"
#include "common/results/results_block.h"

namespace zb {

enum class SerializeMode {
    Clear,  // every element zero, version 1207; nothing is read or written
    Write,  // the block becomes a stream (always written as version 1207)
    Read,   // the stream replaces the block
    Add,    // the stream's values are added into the block
};

// How a read took the exact counts of its stream: no trailer was found
// (or the stream is of an older version), the trailer was taken, or a
// trailer was found and ignored (another stream's, or remainders that are
// none), the floats read as they stand.
enum class ExactCounts { Absent, Taken, Ignored };

// A stream that the requested read cannot take (too short, unknown version,
// not a results block). The message says what is wrong, without a file name.
class ResultsFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The name that stands for "the results held in memory" in the data folder.
inline constexpr const char* kDefaultResultsFileName = "zbsimout.dat";

// Bytes of the exact-counts trailer: 76,230 remainders, their count, the
// stream's fingerprint and the tag.
inline constexpr std::size_t kExactCountsTrailerBytes = 76'230 * 4 + 4 + 8 + 8;  // 304,940

// Clears, writes, reads or adds the whole block (see SerializeMode).
//  - Write: `stream` is replaced by the 345,640-byte stream followed by its
//    exact-counts trailer; the block's version becomes 1207.
//  - Read: after a plain read outside a multi-process run the block keeps
//    the version the stream carries; an older version (anything but 1207)
//    is read with 7 rows in steps 99 to 109: each takes 539 values into the
//    first 539 positions of its table, the other 77 keep their values.
//  - Add: only a version-1207 stream is accepted; the block's version stays
//    1207. During a multi-process run a plain read accepts only version 1207
//    too.
// Throws ResultsFormatError (before changing anything) for a stream that
// the read cannot take; the stream may be longer than the block, and when
// it ends with the exact-counts trailer of its first 345,640 bytes the
// Single elements are read exactly.
void SerializeResultsBlock(ResultsBlock& block, SerializeMode mode, Bytes& stream, bool multiProcessRun = false);

// The 345,640-byte stream of a block, version 1207.
Bytes encodeResultsBlock(const ResultsBlock& block);

// The exact-counts trailer of a block (kExactCountsTrailerBytes), for the
// stream encodeResultsBlock gives of it.
Bytes exactCountsTrailer(const ResultsBlock& block);

// Checks a stream for a read in `mode` and returns the row count of steps
// 99 to 109 it is read with (8 for version 1207, 7 for an older version).
// Throws ResultsFormatError when the read cannot take it.
int checkResultsStream(std::span<const std::uint8_t> stream, SerializeMode mode, bool multiProcessRun = false);

// Reads or adds (mode Read or Add) a checked stream into the block, with
// the exact-counts trailer at the end of `stream` when it has one.
ExactCounts readResultsStream(ResultsBlock& block, std::span<const std::uint8_t> stream, SerializeMode mode,
                              bool multiProcessRun = false);

// A worker's partial results: the block (345,640 bytes) and its
// exact-counts trailer, replacing the whole file atomically. Sets the block's version to 1207. Throws
// FileError naming the file.
void WriteResultsBlockFile(ResultsBlock& block, const std::filesystem::path& file);

// The saved form (block plus 29,427 zero bytes, 375,067 bytes) written over
// the start of `image`; a longer image keeps its bytes beyond 375,067, a
// shorter one is extended. Sets the block's version to 1207.
void SaveResultsBlock(ResultsBlock& block, Bytes& image);

// The saved form written to `file` atomically. An existing file longer than
// 375,067 bytes keeps its bytes beyond that. The saved form carries no
// exact-counts trailer (the archive adds the trailer after its payload).
// Throws FileError.
void SaveResultsBlock(ResultsBlock& block, const std::filesystem::path& file);

// Reads (mode Read) or adds (mode Add) the block at the start of `file`,
// exactly when the file ends with the block's exact-counts trailer.
// A missing, short, foreign or unknown-version file throws FileError naming
// the file, and the block is left exactly as it was.
ExactCounts ReadResultsBlock(ResultsBlock& block, const std::filesystem::path& file,
                             SerializeMode mode = SerializeMode::Read, bool multiProcessRun = false);

// Whether `resultsFile` is the data folder's "zbsimout.dat" (any letter
// case), which stands for the results already in memory.
bool isDefaultResultsFile(const std::filesystem::path& resultsFile, const std::filesystem::path& dataFolder);

// Makes the block hold the results of `resultsFile`: for the default
// "zbsimout.dat" of the data folder nothing is read and false is returned
// (the block in memory is the current results); otherwise the file is read
// plainly and true is returned. Throws FileError like ReadResultsBlock; the
// block is then unchanged. Never creates a file.
bool LoadResultsFile(ResultsBlock& block, const std::filesystem::path& resultsFile,
                     const std::filesystem::path& dataFolder, bool multiProcessRun = false);

}  // namespace zb
