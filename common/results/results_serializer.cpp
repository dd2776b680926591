// Moving the results block between memory and files; see results_serializer.h.
#include "common/results/results_serializer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "common/records/field_text.h"
#include "common/records/file_io.h"

namespace zb {
namespace fs = std::filesystem;

namespace {

// Little-endian element access on a raw stream.
float getF32(const std::uint8_t* p) {
    std::uint32_t u = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                      (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
double getF64(const std::uint8_t* p) {
    std::uint64_t u = 0;
    for (int b = 7; b >= 0; --b) u = (u << 8) | p[b];
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}
std::int16_t getI16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}
std::int32_t getI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

template <typename T>
T wrapAdd(T a, T b) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)));
}

// What an older format version looks like: a number from 1 up to (not
// including) the current version. Anything else in the first four bytes
// means the file is not a results block at all.
bool plausibleOlderVersion(float v) { return std::isfinite(v) && v >= 1.0f && v < ResultsBlockVersion; }

std::string numberText(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

std::string bytesText(std::size_t n) {
    const std::string digits = std::to_string(n);
    std::string s;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) s += ',';
        s += digits[i];
    }
    return s;
}

// The stream's memory positions of a step: where element `e` of the stream
// goes (cell steps 154..156 carry the second part of their table).
std::size_t memoryIndex(const ResultsStep& s, std::size_t e) {
    return s.layout == ResultsLayout::CellsFrom3 ? static_cast<std::size_t>(bonusCell(3, 0, 0)) + e : e;
}

// ---- The exact-counts trailer ----
constexpr std::size_t kRemainders = (kExactCountsTrailerBytes - 4 - 8 - 8) / 4;
constexpr char kTrailerTag[9] = "ZbExact1";

std::uint64_t streamFingerprint(std::span<const std::uint8_t> stream) {
    std::uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a, 64 bits
    for (std::uint8_t b : stream.first(kResultsStreamBytes)) {
        h ^= b;
        h *= 0x100000001b3ULL;
    }
    return h;
}

// Whether `rest` is a remainder of the stream's float `stored`: finite, and
// too small to move the float, float(stored + rest) == stored. A float that
// is not finite carries no remainder (0).
bool isRemainderOf(float stored, float rest) {
    if (!std::isfinite(rest)) return false;
    if (!std::isfinite(stored)) return rest == 0.0f;
    return static_cast<float>(static_cast<double>(stored) + static_cast<double>(rest)) == stored;
}

// What the stream's float leaves out of a value; 0 where there is nothing
// a float can hold (values beyond the float range, not numbers). A rest
// that rounds to half the float's step is taken one step of its own towards
// 0, so that every remainder written is one the reader takes.
float remainderOf(double v) {
    const float stored = static_cast<float>(v);
    if (!std::isfinite(stored)) return 0.0f;
    const float rest = static_cast<float>(v - static_cast<double>(stored));
    if (!std::isfinite(rest)) return 0.0f;
    return isRemainderOf(stored, rest) ? rest : std::nextafter(rest, 0.0f);
}

Bytes trailerFor(const ResultsBlock& block, std::span<const std::uint8_t> stream) {
    ByteImage out(kExactCountsTrailerBytes);
    std::size_t off = 0;
    for (const ResultsStep& s : resultsSteps()) {
        if (s.element != ResultsElement::Single) continue;
        auto v = block.singles(s.number);
        const auto n = static_cast<std::size_t>(s.count());
        for (std::size_t e = 0; e < n; ++e, off += 4)
            out.setF32(off, s.number == 1 ? 0.0f : remainderOf(v[memoryIndex(s, e)]));
    }
    out.setU32(off, static_cast<std::uint32_t>(kRemainders));
    out.setU64(off + 4, streamFingerprint(stream));
    for (std::size_t i = 0; i < 8; ++i)
        out.setU8(off + 12 + i, static_cast<std::uint8_t>(kTrailerTag[i]));
    return std::move(out.bytes());
}

bool endsWithTrailerTag(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8) return false;
    return std::equal(bytes.end() - 8, bytes.end(), kTrailerTag, kTrailerTag + 8,
                      [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
}

// Whether every remainder is a remainder of its float in the version-1207
// stream (the fingerprint covers the floats only, not the remainders).
bool remaindersFit(std::span<const std::uint8_t> stream, std::span<const std::uint8_t> remainders) {
    const std::uint8_t* p = stream.data();
    const std::uint8_t* r = remainders.data();
    for (const ResultsStep& s : resultsSteps()) {
        const auto n = static_cast<std::size_t>(s.count());
        switch (s.element) {
            case ResultsElement::Single:
                for (std::size_t e = 0; e < n; ++e, p += 4, r += 4)
                    if (!isRemainderOf(getF32(p), getF32(r))) return false;
                break;
            case ResultsElement::Double:
                p += 8 * n;
                break;
            case ResultsElement::Integer:  // two copies
                p += 4 * n;
                break;
            case ResultsElement::Long:
                p += 4 * n;
                break;
        }
    }
    return true;
}

// The exact-counts trailer found at the end of what holds a stream.
struct FoundTrailer {
    std::span<const std::uint8_t> remainders;  // empty unless the trailer is taken
    ExactCounts counts = ExactCounts::Absent;
};

// The remainders of the trailer at the end of `trailer`, when it is the
// trailer of `stream` (a version-1207 stream) and every remainder fits its
// float. A trailer (tag and count) that is another stream's or holds
// something else than remainders is ignored.
FoundTrailer remaindersFor(std::span<const std::uint8_t> stream, std::span<const std::uint8_t> trailer) {
    if (stream.size() < kResultsStreamBytes || trailer.size() < kExactCountsTrailerBytes) return {};
    const auto own = trailer.last(kExactCountsTrailerBytes);
    if (!endsWithTrailerTag(own)) return {};
    const std::uint8_t* tail = own.data() + kRemainders * 4;
    if (static_cast<std::uint32_t>(getI32(tail)) != kRemainders) return {};
    std::uint64_t fingerprint = 0;
    for (int b = 7; b >= 0; --b)
        fingerprint = (fingerprint << 8) | tail[4 + b];
    const auto remainders = own.first(kRemainders * 4);
    if (fingerprint != streamFingerprint(stream) || !remaindersFit(stream, remainders))
        return {{}, ExactCounts::Ignored};
    return {remainders, ExactCounts::Taken};
}

}  // namespace

Bytes encodeResultsBlock(const ResultsBlock& block) {
    ByteImage out(kResultsStreamBytes);
    std::size_t off = 0;
    for (const ResultsStep& s : resultsSteps()) {
        const auto n = static_cast<std::size_t>(s.count());
        switch (s.element) {
            case ResultsElement::Single: {
                auto v = block.singles(s.number);
                if (s.number == 1) {
                    out.setF32(off, ResultsBlockVersion);
                    off += 4;
                    break;
                }
                for (std::size_t e = 0; e < n; ++e, off += 4)
                    out.setF32(off, static_cast<float>(v[memoryIndex(s, e)]));
                break;
            }
            case ResultsElement::Double: {
                auto v = block.doubles(s.number);
                for (std::size_t e = 0; e < n; ++e, off += 8) out.setF64(off, v[e]);
                break;
            }
            case ResultsElement::Integer: {
                auto v = block.integers(s.number);
                for (int copy = 0; copy < 2; ++copy)
                    for (std::size_t e = 0; e < n; ++e, off += 2) out.setI16(off, v[e]);
                break;
            }
            case ResultsElement::Long: {
                auto v = block.longs(s.number);
                for (std::size_t e = 0; e < n; ++e, off += 4) out.setI32(off, v[e]);
                break;
            }
        }
    }
    return std::move(out.bytes());
}

Bytes exactCountsTrailer(const ResultsBlock& block) {
    const Bytes stream = encodeResultsBlock(block);
    return trailerFor(block, stream);
}

int checkResultsStream(std::span<const std::uint8_t> stream, SerializeMode mode, bool multiProcessRun) {
    if (mode != SerializeMode::Read && mode != SerializeMode::Add)
        throw std::invalid_argument("checkResultsStream is for reading");
    if (stream.size() < 4)
        throw ResultsFormatError("is not a results block (only " + bytesText(stream.size()) + " bytes long)");
    const float version = getF32(stream.data());
    if (version == ResultsBlockVersion) {
        if (stream.size() < kResultsStreamBytes)
            throw ResultsFormatError("is too short to hold a results block: " + bytesText(stream.size()) +
                                     " bytes, a results block needs " + bytesText(kResultsStreamBytes));
        return 8;
    }
    if (!plausibleOlderVersion(version)) {
        if (std::isfinite(version) && version > ResultsBlockVersion && version < 1e6f)
            throw ResultsFormatError("holds results of the unknown format version " + numberText(version));
        throw ResultsFormatError("is not a results block");
    }
    if (mode == SerializeMode::Add)
        throw ResultsFormatError("holds results of the older format version " + numberText(version) +
                                 ", which cannot be added to results of version 1207");
    if (multiProcessRun)
        throw ResultsFormatError("holds results of the older format version " + numberText(version) +
                                 ", which a multi-process run cannot take");
    if (stream.size() < kResultsStreamBytesOld)
        throw ResultsFormatError("is too short to hold a results block of version " + numberText(version) + ": " +
                                 bytesText(stream.size()) + " bytes, it needs " + bytesText(kResultsStreamBytesOld));
    return 7;
}

namespace {

// Reads a checked stream with the exact-counts trailer found for it.
ExactCounts readStream(ResultsBlock& block, std::span<const std::uint8_t> stream, const FoundTrailer& trailer,
                       SerializeMode mode, bool multiProcessRun) {
    const int rows = checkResultsStream(stream, mode, multiProcessRun);
    const std::span<const std::uint8_t> remainders =
        rows == 8 ? trailer.remainders : std::span<const std::uint8_t>{};
    const bool add = mode == SerializeMode::Add;
    const std::uint8_t* p = stream.data();
    const std::uint8_t* r = remainders.empty() ? nullptr : remainders.data();
    for (const ResultsStep& s : resultsSteps()) {
        const auto n = static_cast<std::size_t>(s.countFor(rows));
        switch (s.element) {
            case ResultsElement::Single: {
                auto v = block.singles(s.number);
                for (std::size_t e = 0; e < n; ++e, p += 4) {
                    double value = getF32(p);
                    if (r) {
                        if (s.number != 1) value += getF32(r);
                        r += 4;
                    }
                    double& dst = v[memoryIndex(s, e)];
                    dst = add ? dst + value : value;
                }
                break;
            }
            case ResultsElement::Double: {
                auto v = block.doubles(s.number);
                for (std::size_t e = 0; e < n; ++e, p += 8) v[e] = add ? v[e] + getF64(p) : getF64(p);
                break;
            }
            case ResultsElement::Integer: {
                auto v = block.integers(s.number);
                for (std::size_t e = 0; e < n; ++e, p += 2) v[e] = add ? wrapAdd(v[e], getI16(p)) : getI16(p);
                p += 2 * n;  // the second copy is dropped
                break;
            }
            case ResultsElement::Long: {
                auto v = block.longs(s.number);
                for (std::size_t e = 0; e < n; ++e, p += 4) v[e] = add ? wrapAdd(v[e], getI32(p)) : getI32(p);
                break;
            }
        }
    }
    // The version read survives only a plain read outside a multi-process run.
    if (add || multiProcessRun) block.setVersion(ResultsBlockVersion);
    return rows == 8 ? trailer.counts : ExactCounts::Absent;
}

}  // namespace

ExactCounts readResultsStream(ResultsBlock& block, std::span<const std::uint8_t> stream, SerializeMode mode,
                              bool multiProcessRun) {
    const FoundTrailer trailer = stream.size() >= kResultsStreamBytes + kExactCountsTrailerBytes
                                     ? remaindersFor(stream, stream)
                                     : FoundTrailer{};
    return readStream(block, stream, trailer, mode, multiProcessRun);
}

void SerializeResultsBlock(ResultsBlock& block, SerializeMode mode, Bytes& stream, bool multiProcessRun) {
    switch (mode) {
        case SerializeMode::Clear:
            block.clear();
            return;
        case SerializeMode::Write: {
            block.setVersion(ResultsBlockVersion);
            stream = encodeResultsBlock(block);
            const Bytes trailer = trailerFor(block, stream);
            stream.insert(stream.end(), trailer.begin(), trailer.end());
            return;
        }
        case SerializeMode::Read:
        case SerializeMode::Add:
            readResultsStream(block, stream, mode, multiProcessRun);
            return;
    }
}

void WriteResultsBlockFile(ResultsBlock& block, const fs::path& file) {
    Bytes stream;
    SerializeResultsBlock(block, SerializeMode::Write, stream);
    writeFileAtomic(file, stream);
}

void SaveResultsBlock(ResultsBlock& block, Bytes& image) {
    block.setVersion(ResultsBlockVersion);
    Bytes stream = encodeResultsBlock(block);
    if (image.size() < kSavedResultsFileBytes) image.resize(kSavedResultsFileBytes);
    std::copy(stream.begin(), stream.end(), image.begin());
    std::fill(image.begin() + static_cast<std::ptrdiff_t>(kResultsStreamBytes),
              image.begin() + static_cast<std::ptrdiff_t>(kSavedResultsFileBytes), std::uint8_t{0});
}

void SaveResultsBlock(ResultsBlock& block, const fs::path& file) {
    Bytes image;
    std::error_code ec;
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) > kSavedResultsFileBytes && !ec)
        image = readWholeFile(file);
    SaveResultsBlock(block, image);
    writeFileAtomic(file, image);
}

namespace {

// What a results file holds: its stream (the first `limit` bytes, all of
// the file when shorter) and, when the file holds a whole stream and
// `tailLength` bytes more, its last `tailLength` bytes. Both come from one
// opening of the file: a worker replaces its file whole while the run reads
// it, and a stream and a tail read from two openings could be of two
// different saves.
struct StreamAndTail {
    Bytes stream;
    Bytes tail;
};
StreamAndTail readStreamAndTail(const fs::path& file, std::size_t limit, std::size_t tailLength) {
    std::error_code ec;
    if (!fs::exists(file, ec)) throw FileError(file, "file not found");
    if (!fs::is_regular_file(file, ec)) throw FileError(file, "is not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FileError(file, "cannot be opened for reading");
    StreamAndTail read;
    read.stream.resize(limit);
    in.read(reinterpret_cast<char*>(read.stream.data()), static_cast<std::streamsize>(limit));
    if (in.bad()) throw FileError(file, "could not be read");
    read.stream.resize(static_cast<std::size_t>(in.gcount()));
    if (read.stream.size() < limit) return read;
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::size_t>(size) < limit + tailLength) return read;
    in.seekg(size - static_cast<std::streamoff>(tailLength));
    Bytes tail(tailLength);
    in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tailLength));
    if (in && static_cast<std::size_t>(in.gcount()) == tailLength) read.tail = std::move(tail);
    return read;
}

}  // namespace

ExactCounts ReadResultsBlock(ResultsBlock& block, const fs::path& file, SerializeMode mode,
                             bool multiProcessRun) {
    if (mode != SerializeMode::Read && mode != SerializeMode::Add)
        throw std::invalid_argument("ReadResultsBlock reads or adds");
    const StreamAndTail read = readStreamAndTail(file, kResultsStreamBytes, kExactCountsTrailerBytes);
    try {
        return readStream(block, read.stream, remaindersFor(read.stream, read.tail), mode, multiProcessRun);
    } catch (const ResultsFormatError& e) {
        throw FileError(file, e.what());
    }
}

bool isDefaultResultsFile(const fs::path& resultsFile, const fs::path& dataFolder) {
    if (foldCase(resultsFile.filename().string()) != kDefaultResultsFileName) return false;
    fs::path a = resultsFile.lexically_normal().parent_path();
    fs::path b = (dataFolder / kDefaultResultsFileName).lexically_normal().parent_path();
    if (a == b) return true;
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

bool LoadResultsFile(ResultsBlock& block, const fs::path& resultsFile, const fs::path& dataFolder,
                     bool multiProcessRun) {
    if (isDefaultResultsFile(resultsFile, dataFolder)) return false;
    ReadResultsBlock(block, resultsFile, SerializeMode::Read, multiProcessRun);
    return true;
}

}  // namespace zb
