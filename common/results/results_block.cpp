// The results block; see results_block.h.
#include "common/results/results_block.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace zb {
namespace {

using E = ResultsElement;
using L = ResultsLayout;

// Builds one row of the step table. Dimensions a step does not use are given as 1, so that the
// index formula and the size products work alike for every shape.
constexpr ResultsStep S(int n, E e, L l, int a, int b, int c, std::string_view src) {
    ResultsStep s;
    s.number = n;
    s.element = e;
    s.layout = l;
    s.dims = {a, b, c};
    s.source = src;
    return s;
}
constexpr ResultsStep scalar(int n, E e, std::string_view src) { return S(n, e, L::Scalar, 1, 1, 1, src); }
// An ordinary table of up to three dimensions, the first of which runs fastest in storage.
constexpr ResultsStep run(int n, E e, int a, int b, int c, std::string_view src) {
    return S(n, e, L::Run, a, b, c, src);
}
// One element for each of the seven seats.
constexpr ResultsStep seats(int n, E e, std::string_view src) { return run(n, e, 7, 1, 1, src); }
// Seven Integers held once in memory but counted twice in the stream; stepStreamBytes does the
// doubling for this layout.
constexpr ResultsStep ints(int n) { return S(n, E::Integer, L::IntegerTwice, 7, 1, 1, "not filled"); }

// Short names that keep the table below readable, one step to a line.
constexpr E F = E::Single;
constexpr E D = E::Double;

// The position matters: entry n - 1 must describe step n, because resultsStep looks a step up by
// position. The order and dimensions also fix where data lies. Changing the size of one step moves
// the later steps in the stream, and in memory the later steps of the same element type. The bonus
// steps 154 to 156 have to come after 143 to 145, whose storage they borrow.
const std::array<ResultsStep, kResultsStepCount> kSteps = {{
    scalar(1, F, "format version"),
    scalar(2, F, "xnumshuffle of the latest chunk (replaced)"),
    scalar(3, F, "hours played (recomputed)"),
    scalar(4, F, "Rounds"),
    seats(5, F, "per player: sum of step 84 (recomputed)"),
    seats(6, F, "per player: sum of step 78 (recomputed)"),
    seats(7, F, "per player: sum of step 79 (recomputed)"),
    seats(8, F, "per player: sum of step 80 (recomputed)"),
    seats(9, F, "zxhndskptot1"),
    seats(10, F, "not filled"),
    seats(11, F, "per player: sum of step 83 (recomputed)"),
    seats(12, F, "not filled"),
    seats(13, F, "not filled"),
    seats(14, F, "not filled"),
    seats(15, F, "not filled"),
    seats(16, D, "not filled"),
    seats(17, D, "not filled"),
    seats(18, D, "not filled"),
    seats(19, F, "not filled"),
    seats(20, F, "not filled"),
    seats(21, F, "not filled"),
    seats(22, D, "not filled"),
    seats(23, F, "not filled"),
    seats(24, F, "per player: sum of step 82 (recomputed)"),
    ints(25),
    ints(26),
    ints(27),
    ints(28),
    seats(29, F, "not filled"),
    ints(30),
    ints(31),
    ints(32),
    ints(33),
    seats(34, F, "not filled"),
    seats(35, F, "not filled"),
    seats(36, F, "not filled"),
    seats(37, F, "not filled"),
    seats(38, F, "not filled"),
    seats(39, F, "not filled"),
    seats(40, E::Long, "not filled"),
    scalar(41, F, "not filled"),
    scalar(42, F, "not filled"),
    ints(43),
    seats(44, F, "not filled"),
    seats(45, F, "not filled"),
    seats(46, F, "not filled"),
    run(47, F, 9, 7, 1, "zxplymdeutab"),
    scalar(48, F, "not filled"),
    run(49, F, 10, 20, 7, "zxply1tablup"),
    run(50, F, 10, 20, 7, "zxply1tabdpu"),
    run(51, F, 10, 20, 7, "zxhtvdocctab"),
    run(52, F, 10, 20, 7, "zxspvdocctab"),
    run(53, F, 10, 20, 7, "zxtotunbethd"),
    run(54, F, 10, 20, 7, "zxtotunbetsp"),
    run(55, F, 42, 7, 1, "zxstreakhnds"),
    run(56, F, 42, 7, 1, "zxstreakhurs"),
    run(57, E::Long, 420, 7, 1, "zxstreakunhr"),
    run(58, F, 80, 1, 1, "zxstatcrddep"),
    run(59, F, 80, 7, 1, "zxstathndocc"),
    run(60, F, 80, 7, 1, "zxstatuwlhnd"),
    run(61, F, 80, 7, 1, "zxstatbethnd"),
    run(62, F, 80, 7, 1, "zxstatwindep"),
    run(63, F, 80, 7, 1, "step 59 + step 65 - step 62 - step 64 - step 66 (recomputed)"),
    run(64, F, 80, 7, 1, "zxstattiedep"),
    run(65, F, 80, 7, 1, "zxstatspldep"),
    run(66, F, 80, 7, 1, "zxstatskidep"),
    run(67, F, 6, 56, 7, "zxply1tableu1/2/4/5/6 in planes 0, 1, 3, 4, 5; plane 2 recomputed"),
    scalar(68, F, "not filled"),
    run(69, F, 141, 7, 1, "zxstrccntocc"),
    run(70, F, 141, 7, 1, "zxstrccnthdw"),
    run(71, F, 141, 7, 1, "step 69 + step 76 - step 70 - step 72 (recomputed)"),
    run(72, F, 141, 7, 1, "zxstrccnthdt"),
    run(73, F, 141, 7, 1, "zxstrccntpbj"),
    run(74, F, 141, 7, 1, "zxstrccnttub"),
    run(75, F, 141, 7, 1, "zxstrccnttwl"),
    run(76, F, 141, 7, 1, "zxstrccntspl"),
    run(77, F, 81, 7, 1, "zxsttccntocc"),
    run(78, F, 81, 7, 1, "zxsttccnthdw"),
    run(79, F, 81, 7, 1, "step 77 + step 84 - step 78 - step 80 (recomputed)"),
    run(80, F, 81, 7, 1, "zxsttccnthdt"),
    run(81, F, 81, 7, 1, "zxsttccntpbj"),
    run(82, F, 81, 7, 1, "zxsttccnttub"),
    run(83, F, 81, 7, 1, "zxsttccnttwl"),
    run(84, F, 81, 7, 1, "zxsttccntspl"),
    run(85, D, 81, 7, 1, "zxsttccntsqr"),
    run(86, D, 81, 7, 1, "zxsttccntsqn"),
    run(87, F, 81, 7, 1, "zxsttccntsqh"),
    seats(88, D, "per player: run total of the zxsttccntsqr added into step 85 (replaced)"),
    run(89, F, 81, 7, 1, "zxsttccnttubI"),
    run(90, F, 81, 7, 1, "zxsttccntINS"),
    run(91, F, 81, 7, 1, "zxsttccntDD"),
    run(92, F, 81, 7, 1, "zxsttccntINSub"),
    run(93, F, 81, 7, 1, "zxsttccntDDub"),
    run(94, F, 81, 7, 1, "zxsttccntsplub"),
    run(95, F, 81, 7, 1, "zxsttccntINSwl"),
    run(96, F, 81, 7, 1, "zxsttccntDDwl"),
    run(97, F, 81, 7, 1, "zxsttccntSPLwl"),
    run(98, F, 81, 7, 1, "zxsttccntpbjub"),
    run(99, F, 8, 11, 7, "zxsttccntoccf"),
    run(100, F, 8, 11, 7, "zxsttccnthdwf"),
    run(101, F, 8, 11, 7, "step 99 + step 106 - step 100 - step 102 (recomputed)"),
    run(102, F, 8, 11, 7, "zxsttccnthdtf"),
    run(103, F, 8, 11, 7, "zxsttccntpbjf"),
    run(104, F, 8, 11, 7, "zxsttccnttubf"),
    run(105, F, 8, 11, 7, "zxsttccnttwlf"),
    run(106, F, 8, 11, 7, "zxsttccntsplf"),
    run(107, D, 8, 11, 7, "zxsttccntsqrf"),
    run(108, D, 8, 11, 7, "zxsttccntsqnf"),
    run(109, F, 8, 11, 7, "zxsttccntsqhf"),
    run(110, D, 70, 1, 1, "zxinf"),
    run(111, D, 70, 1, 1, "zxinfn"),
    run(112, D, 70, 1, 1, "zxinfu"),
    run(113, D, 200, 1, 1, "zxinfb"),
    run(114, D, 200, 1, 1, "zxinfnb"),
    run(115, D, 200, 1, 1, "zxinfub"),
    seats(116, D, "zxBonusN1"),
    seats(117, D, "zxBonusN2"),
    seats(118, D, "zxBonusN3"),
    seats(119, D, "zxBonusU1"),
    seats(120, D, "zxBonusU2"),
    seats(121, D, "zxBonusU3"),
    scalar(122, D, "running total of step 2"),
    scalar(123, D, "hours of spot 0: zxsttccntsqh / RoundsPerHour"),
    run(124, F, 141, 7, 1, "zxstrccnttubI"),
    run(125, F, 141, 7, 1, "zxstrccntINS"),
    run(126, F, 141, 7, 1, "zxstrccntDD"),
    run(127, F, 141, 7, 1, "zxstrccntINSub"),
    run(128, F, 141, 7, 1, "zxstrccntDDub"),
    run(129, F, 141, 7, 1, "zxstrccntsplub"),
    run(130, F, 141, 7, 1, "zxstrccntINSwl"),
    run(131, F, 141, 7, 1, "zxstrccntDDwl"),
    run(132, F, 141, 7, 1, "zxstrccntSPLwl"),
    run(133, F, 141, 7, 1, "zxstrccntpbjub"),
    seats(134, F, "per player: Rounds - zxhndskptot1 of the player's first spot"),
    seats(135, F, "per player: twice the sum of step 89 (recomputed)"),
    run(136, F, 80, 1, 1, "zxstathndocc2"),
    run(137, F, 10, 20, 7, "zxpsbyhandtp"),
    run(138, F, 10, 20, 7, "zxpsbyhandsp"),
    run(139, F, 10, 20, 7, "zxwnbyhandtp"),
    run(140, F, 10, 20, 7, "zxwnbyhandsp"),
    run(141, F, 16, 7, 1, "zyBonusN"),
    run(142, F, 16, 7, 1, "zyBonusU"),
    S(143, F, L::Cells, 3, 7, 81, "zzBonusN, first index 0..2"),
    S(144, F, L::Cells, 3, 7, 81, "zzBonusU, first index 0..2"),
    S(145, F, L::Cells, 3, 7, 81, "zzBonusN2, first index 0..2"),
    seats(146, D, "zSessNum"),
    seats(147, D, "zSessWon"),
    seats(148, D, "zSessLost"),
    seats(149, D, "zSessTarget"),
    seats(150, D, "zSessBankrupt"),
    run(151, D, 29, 1, 1, "zMiscPots"),
    run(152, F, 80, 7, 1, "zxstatTCdep"),
    run(153, F, 80, 7, 1, "zxstatRCdep"),
    S(154, F, L::CellsFrom3, 6, 7, 81, "zzBonusN, first index 3..8"),
    S(155, F, L::CellsFrom3, 6, 7, 81, "zzBonusU, first index 3..8"),
    S(156, F, L::CellsFrom3, 6, 7, 81, "zzBonusN2, first index 3..8"),
    run(157, F, 10, 28, 1, "zzxDealerTotals"),
    run(158, F, 81, 7, 1, "zxsttccntRounds"),
    run(159, F, 10, 20, 7, "zxply1tablupI"),
    run(160, F, 10, 20, 7, "zxply1tabdpuI"),
    run(161, D, 56, 1, 1, "zSessMean"),
    run(162, D, 56, 1, 1, "zSessSD"),
    run(163, D, 20, 7, 1, "zxxBonusNumWon"),
    seats(164, D, "zxxBonusTotBet"),
    seats(165, D, "zxxBonusNumBet"),
}};

// Where each step lives in its element pool.
struct Storage {
    // Counted in elements, not bytes, from the start of the pool for the step's element type.
    int offset = 0;
    // Elements reserved in the pool. For a bonus step this is the whole shared table and so more
    // than its own dimensions give.
    int size = 0;
};

struct Layout {
    // One entry more than there are steps, so that a step number serves as the index directly;
    // entry 0 stays empty.
    std::array<Storage, kResultsStepCount + 1> at{};
    // Indexed by the numeric value of ResultsElement. While the layout is built, each total is
    // also the offset of the next step in that pool.
    std::array<int, 4> poolSize{};
};

// The six steps that share three tables in pairs. The ordinary index formula does not apply to
// them, and flatIndex turns them away.
bool isBonusStep(int n) { return (n >= 143 && n <= 145) || (n >= 154 && n <= 156); }

// Gives out pool space in step order. Steps 1 to 4 take the first four Single elements, step 5
// takes 4 to 10 and step 6 starts at 11. The doubles are counted apart: steps 16, 17 and 18 start
// at 0, 7 and 14, and step 22 at 21.
Layout makeLayout() {
    Layout l;
    for (const auto& s : kSteps) {
        auto pool = static_cast<int>(s.element);
        // The second half of a bonus table takes over the place of its first half and no pool
        // grows. Both step numbers then give the same span, and add meets each cell just once.
        if (s.layout == L::CellsFrom3) {
            l.at[s.number] = l.at[s.number - 11];  // 154 -> 143, 155 -> 144, 156 -> 145
            continue;
        }
        // The first half's dimensions cover rows 0 to 2 only, so its own count would leave no room
        // for rows 3 to 8.
        int size = s.layout == L::Cells ? kBonusTableSize : s.count();
        l.at[s.number] = {l.poolSize[pool], size};
        l.poolSize[pool] += size;
    }
    return l;
}

const Layout& layout() {
    // Built on the first call and shared by all blocks. C++ runs the initialiser of a local static
    // once, even if several threads arrive together.
    static const Layout l = makeLayout();
    return l;
}

// Looks the step up and insists on its element type. An offset has a meaning only within its own
// pool, so using it in another one would reach some other step's elements. A number out of range
// throws from resultsStep first.
const ResultsStep& checkedStep(int step, ResultsElement want) {
    const ResultsStep& s = resultsStep(step);
    if (s.element != want)
        throw std::invalid_argument("results step " + std::to_string(step) + " does not hold elements of this type");
    return s;
}

// The version for writing. T cannot be deduced through remove_const_t, so callers name it, as in
// spanOf<double>. Nothing is checked here; checkedStep has to run before it.
template <typename T>
std::span<T> spanOf(std::vector<std::remove_const_t<T>>& v, int step) {
    const Storage& st = layout().at[step];
    return std::span<T>(v.data() + st.offset, static_cast<std::size_t>(st.size));
}
// The version for reading, where T is deduced from the vector. The overload above drops out when T
// is not named.
template <typename T>
std::span<const T> spanOf(const std::vector<T>& v, int step) {
    const Storage& st = layout().at[step];
    return std::span<const T>(v.data() + st.offset, static_cast<std::size_t>(st.size));
}

// Adds modulo the width of the type. Overflow of a signed 32-bit sum would be undefined, so the
// sum is formed unsigned and cast back: for 16 bits, 32767 + 1 gives -32768.
template <typename T>
T wrapAdd(T a, T b) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)));
}

}  // namespace

// For a row-dependent step the given number of rows takes the place of the first dimension; for
// other steps rows has no effect.
int ResultsStep::countFor(int rows) const { return rowDependent() ? rows * dims[1] * dims[2] : count(); }

const ResultsStep& resultsStep(int number) {
    // Steps are numbered from 1, so 0 is refused along with numbers past the end. Other functions
    // here lean on this check.
    if (number < 1 || number > kResultsStepCount)
        throw std::out_of_range("there is no results step " + std::to_string(number));
    return kSteps[static_cast<std::size_t>(number - 1)];
}

std::span<const ResultsStep> resultsSteps() { return kSteps; }

// Sizes in the stream, not in memory: a Single counts 4 bytes here, although singles() hands out
// doubles.
std::size_t elementBytes(ResultsElement e) {
    switch (e) {
        case E::Single: return 4;
        case E::Double: return 8;
        case E::Integer: return 2;
        case E::Long: return 4;
    }
    // Reached only if the value is none of the four enumerators.
    return 0;
}

// Size of one step in the stream. Bonus halves are counted by their own dimensions, so both take
// space there although they share memory. Seven Integers make 14 bytes, and 28 with the second
// copy.
std::size_t stepStreamBytes(const ResultsStep& s, int rows) {
    std::size_t n = static_cast<std::size_t>(s.countFor(rows)) * elementBytes(s.element);
    return s.layout == L::IntegerTwice ? 2 * n : n;
}

std::size_t stepStreamOffset(int number, int rows) {
    // Called for its exception alone. Without it a number past the end would make the loop read
    // beyond the table, and 0 would quietly give offset 0.
    resultsStep(number);  // range check
    std::size_t off = 0;
    // Adds up the steps before this one, so step 1 starts at 0. The rows value must be the one
    // used for the stream as a whole, since it changes the size of row-dependent steps.
    for (int n = 1; n < number; ++n) off += stepStreamBytes(kSteps[static_cast<std::size_t>(n - 1)], rows);
    return off;
}

// The start of the last step plus its own length.
std::size_t resultsStreamBytes(int rows) { return stepStreamOffset(kResultsStepCount, rows) + stepStreamBytes(kSteps.back(), rows); }

ResultsBlock::ResultsBlock() {
    // Every block takes its pool sizes from this one layout, and add relies on that when it walks
    // two blocks with one index.
    const auto& l = layout();
    singles_.assign(static_cast<std::size_t>(l.poolSize[static_cast<int>(E::Single)]), 0.0);
    doubles_.assign(static_cast<std::size_t>(l.poolSize[static_cast<int>(E::Double)]), 0.0);
    integers_.assign(static_cast<std::size_t>(l.poolSize[static_cast<int>(E::Integer)]), 0);
    longs_.assign(static_cast<std::size_t>(l.poolSize[static_cast<int>(E::Long)]), 0);
    // Comes after the pools are filled, because the version is step 1 and lies in the Single pool.
    setVersion(ResultsBlockVersion);
}

// The span covers the step's storage, which for a bonus step is the full table whichever half is
// asked for. A step of another type throws.
std::span<double> ResultsBlock::singles(int step) {
    checkedStep(step, E::Single);
    return spanOf<double>(singles_, step);
}
std::span<const double> ResultsBlock::singles(int step) const {
    checkedStep(step, E::Single);
    return spanOf(singles_, step);
}
std::span<double> ResultsBlock::doubles(int step) {
    checkedStep(step, E::Double);
    return spanOf<double>(doubles_, step);
}
std::span<const double> ResultsBlock::doubles(int step) const {
    checkedStep(step, E::Double);
    return spanOf(doubles_, step);
}
// Gives the seven elements once; the second copy exists only in the stream's size.
std::span<std::int16_t> ResultsBlock::integers(int step) {
    checkedStep(step, E::Integer);
    return spanOf<std::int16_t>(integers_, step);
}
std::span<const std::int16_t> ResultsBlock::integers(int step) const {
    checkedStep(step, E::Integer);
    return spanOf(integers_, step);
}
// Steps 40 and 57 are the ones held in this pool.
std::span<std::int32_t> ResultsBlock::longs(int step) {
    checkedStep(step, E::Long);
    return spanOf<std::int32_t>(longs_, step);
}
std::span<const std::int32_t> ResultsBlock::longs(int step) const {
    checkedStep(step, E::Long);
    return spanOf(longs_, step);
}

namespace {
// Turns up to three indexes into one, the first running fastest. In step 49, at 10 x 20 x 7, (3,
// 4, 2) becomes 3 + 10 * (4 + 20 * 2) = 443.
int flatIndex(const ResultsStep& s, int i, int j, int k) {
    // A bonus step's dimensions describe half of its table, so the formula below would not match
    // the order that bonusCell gives the cells.
    if (isBonusStep(s.number)) throw std::invalid_argument("bonus cell steps are addressed with bonusCell");
    const auto& d = s.dims;
    // Each index is checked by itself, because a wrong one can still give an offset inside the
    // step: in step 49, (10, 0, 0) would land on element (0, 1, 0).
    if (i < 0 || i >= d[0] || j < 0 || j >= d[1] || k < 0 || k >= d[2])
        throw std::out_of_range("index outside results step " + std::to_string(s.number));
    return i + d[0] * (j + d[1] * k);
}
}  // namespace

// Returns a reference into the pool, so assigning to it changes the block. The type is checked
// before the indexes, and either check throws before anything is touched.
double& ResultsBlock::single(int step, int i, int j, int k) {
    const ResultsStep& s = checkedStep(step, E::Single);
    return singles(step)[static_cast<std::size_t>(flatIndex(s, i, j, k))];
}

double& ResultsBlock::dbl(int step, int i, int j, int k) {
    const ResultsStep& s = checkedStep(step, E::Double);
    return doubles(step)[static_cast<std::size_t>(flatIndex(s, i, j, k))];
}

// Overwrites the pools in place without resizing them, so spans taken earlier still refer to this
// block's elements.
void ResultsBlock::clear() {
    std::fill(singles_.begin(), singles_.end(), 0.0);
    std::fill(doubles_.begin(), doubles_.end(), 0.0);
    std::fill(integers_.begin(), integers_.end(), std::int16_t{0});
    std::fill(longs_.begin(), longs_.end(), 0);
    // The fill has just zeroed step 1 with the other singles, so the version is written again.
    setVersion(ResultsBlockVersion);
}

void ResultsBlock::add(const ResultsBlock& other) {
    // The version is one of the singles and would be summed by the loop below; it is saved here
    // and put back at the end.
    float keep = version();
    // Goes over whole pools without regard to steps, so derived and replaced steps are summed too.
    // addChunk puts those right afterwards.
    for (std::size_t i = 0; i < singles_.size(); ++i) singles_[i] += other.singles_[i];
    for (std::size_t i = 0; i < doubles_.size(); ++i) doubles_[i] += other.doubles_[i];
    // The integer pools wrap round on overflow instead of running into undefined behaviour.
    for (std::size_t i = 0; i < integers_.size(); ++i) integers_[i] = wrapAdd(integers_[i], other.integers_[i]);
    for (std::size_t i = 0; i < longs_.size(); ++i) longs_[i] = wrapAdd(longs_[i], other.longs_[i]);
    setVersion(keep);
}

}  // namespace zb
