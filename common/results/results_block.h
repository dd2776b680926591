// The results block: every statistic of a run, in memory and as one stream.
//
// The block is a fixed list of 165 steps (scalars and arrays of Single,
// Double, Integer and Long). The stream is the steps' elements one after
// another in step order, little-endian, with no header other than the format
// version in step 1, no padding and no checksum. Step numbers are 1-based and
// are the numbers every client uses to name a statistic.
//
// In memory every array step keeps the first index fastest, exactly as the
// stream carries it: element (i, j, k) of a step with dimensions (I, J, K) is
// element i + I * (j + J * k) of its span.
//
// Precision. The stream carries Single steps as 32-bit floats, exact for
// whole numbers only up to 16,777,216; in memory their elements are kept in
// double precision, so that the counts and amounts of a long run (sums of
// whole numbers) stay exact. A stream may be followed by its exact-counts
// trailer (results_serializer.h), which gives back what the floats leave out.
//
// Exceptions to the plain layout:
//  - Integer steps are written twice in a row in the stream (2 x 7 values).
//  - Steps 99 to 109 always hold (8, 11, 7) elements in memory; a stream of
//    the current version carries all of them, a stream of an older version
//    only the first 7 x 11 x 7 = 539 of each.
//  - The three bonus tables T(0..8, 0..6, 0..80) are carried by two steps
//    each (143/154, 144/155, 145/156): the first carries first indexes 0..2,
//    the second first indexes 3..8, each with the LAST index fastest. In
//    memory these tables are kept in that order too: cell (i, j, k) is
//    element (i * 7 + j) * 81 + k of the table (see bonusCell), and both
//    steps of a pair give the whole 5,103-element table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zb {

enum class ResultsElement : std::uint8_t { Single, Double, Integer, Long };

enum class ResultsLayout : std::uint8_t {
    Scalar,        // one value
    Run,           // one run of elements, first index fastest
    IntegerTwice,  // one run of Integers, written twice
    Cells,         // first indexes 0..2 of a bonus table, last index fastest
    CellsFrom3,    // first indexes 3..8 of the same table
};

struct ResultsStep {
    int number = 0;  // 1..165
    ResultsElement element = ResultsElement::Single;
    ResultsLayout layout = ResultsLayout::Scalar;
    std::array<int, 3> dims{1, 1, 1};  // index counts of the elements moved (current version)
    std::string_view source;            // what the run driver fills it from

    int count() const { return dims[0] * dims[1] * dims[2]; }
    // Elements this step moves in a stream of the given row count R (8 for
    // the current version, 7 for older ones); only steps 99..109 depend on it.
    int countFor(int rows) const;
    bool rowDependent() const { return number >= 99 && number <= 109; }
};

inline constexpr int kResultsStepCount = 165;
inline constexpr float ResultsBlockVersion = 1207.0f;
inline constexpr std::size_t kResultsStreamBytes = 345'640;     // current version
inline constexpr std::size_t kResultsStreamBytesOld = 341'636;  // any older version
inline constexpr std::size_t kSavedResultsZeroBytes = 29'427;
inline constexpr std::size_t kSavedResultsFileBytes = kResultsStreamBytes + kSavedResultsZeroBytes;  // 375,067
inline constexpr int kBonusTableSize = 9 * 7 * 81;

// The step table; step(n) for n = 1..165 (throws std::out_of_range otherwise).
const ResultsStep& resultsStep(int number);
std::span<const ResultsStep> resultsSteps();  // all 165, in order

// Byte size of one element of the given type in the stream.
std::size_t elementBytes(ResultsElement e);
// Bytes a step takes in a stream of the given row count (Integer steps twice).
std::size_t stepStreamBytes(const ResultsStep& s, int rows = 8);
// Byte offset of a step in a stream of the given row count.
std::size_t stepStreamOffset(int number, int rows = 8);
// Whole stream length for the given row count (345,640 or 341,636).
std::size_t resultsStreamBytes(int rows = 8);

// Index of cell (i, j, k) in a bonus table span (i 0..8, j seat 0..6, k 0..80).
constexpr int bonusCell(int i, int j, int k) { return (i * 7 + j) * 81 + k; }

class ResultsBlock {
public:
    ResultsBlock();  // every element zero, version 1207

    float version() const { return static_cast<float>(singles_[0]); }
    void setVersion(float v) { singles_[0] = v; }

    // The elements of a step, in memory order. The step must have the
    // element type asked for (std::invalid_argument otherwise). The
    // elements of Single steps are held in double precision.
    std::span<double> singles(int step);
    std::span<const double> singles(int step) const;
    std::span<double> doubles(int step);
    std::span<const double> doubles(int step) const;
    std::span<std::int16_t> integers(int step);
    std::span<const std::int16_t> integers(int step) const;
    std::span<std::int32_t> longs(int step);
    std::span<const std::int32_t> longs(int step) const;

    // Scalar steps.
    double& single(int step) { return singles(step)[0]; }
    double single(int step) const { return singles(step)[0]; }
    double& dbl(int step) { return doubles(step)[0]; }
    double dbl(int step) const { return doubles(step)[0]; }

    // Element (i, j, k) of an array step, first index fastest (not for the
    // bonus cell steps, use bonusCell there).
    double& single(int step, int i, int j, int k = 0);
    double& dbl(int step, int i, int j, int k = 0);

    // Every element zero and the version 1207.
    void clear();

    // Adds every element of `other` into this block (the version is left as
    // it is). Long and Integer sums wrap around rather than overflow.
    void add(const ResultsBlock& other);

    bool operator==(const ResultsBlock& o) const = default;

private:
    std::vector<double> singles_;
    std::vector<double> doubles_;
    std::vector<std::int16_t> integers_;
    std::vector<std::int32_t> longs_;
};

}  // namespace zb
