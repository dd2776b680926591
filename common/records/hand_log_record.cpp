#include "common/records/hand_log_record.h"

#include <algorithm>
#include <stdexcept>

#include "common/records/file_io.h"

namespace zb {

namespace {

template <std::size_t N>
void putBytes(ByteImage& image, std::size_t off, const std::array<std::uint8_t, N>& a) {
    for (std::size_t i = 0; i < N; ++i) image.setU8(off + i, a[i]);
}
template <std::size_t N>
void getBytes(const ByteImage& image, std::size_t off, std::array<std::uint8_t, N>& a) {
    for (std::size_t i = 0; i < N; ++i) a[i] = image.u8(off + i);
}
template <std::size_t N>
void putChars(ByteImage& image, std::size_t off, const std::array<char, N>& a) {
    for (std::size_t i = 0; i < N; ++i) image.setU8(off + i, static_cast<std::uint8_t>(a[i]));
}
template <std::size_t N>
void getChars(const ByteImage& image, std::size_t off, std::array<char, N>& a) {
    for (std::size_t i = 0; i < N; ++i) a[i] = static_cast<char>(image.u8(off + i));
}
template <std::size_t N>
void setPadded(std::array<char, N>& a, std::string_view s) {
    for (std::size_t i = 0; i < N; ++i) a[i] = i < s.size() ? s[i] : ' ';
}

void checkSize(const Bytes& bytes, std::size_t size, const char* what) {
    if (bytes.size() != size)
        throw std::invalid_argument(std::string(what) + " must be " + std::to_string(size) + " bytes, not " +
                                    std::to_string(bytes.size()));
}

}  // namespace

std::string_view handLogKindLabel(int kind) {
    switch (kind) {
        case kHandLogSessionWin: return "Session Win";
        case kHandLogSessionLose: return "Session Lose";
        case kHandLogSessionBankrupt: return "Session Bankrupt";
        case kHandLogSessionTarget: return "Session Target";
        case kHandLogSessionPushed: return "Session Pushed";
        case kHandLogShoeEntered: return "Shoe Entered";
        case kHandLogShoeExited: return "Shoe Exited";
        case kHandLogShoeAbandoned: return "Shoe Abandoned";
        case kHandLogShuffle: return "Shuffle";
        default: return {};
    }
}

// ---------------------------------------------------------------------------
// HandLogRecord

HandLogRecord HandLogRecord::fromBytes(const Bytes& bytes) {
    checkSize(bytes, kSize, "A hand-log record");
    HandLogRecord r;
    r.decodeFrom(ByteImage(bytes), 0);
    return r;
}

HandLogRecord HandLogRecord::fromImage(const ByteImage& image, std::size_t offset) {
    HandLogRecord r;
    r.decodeFrom(image, offset);
    return r;
}

void HandLogRecord::decodeFrom(const ByteImage& image, std::size_t o) {
    HandResult = image.i32(o + 0);
    BonusWon = image.i32(o + 4);
    FirstCardPos = image.i16(o + 8);
    RunningTotal = image.i32(o + 10);
    BetUnits = image.u8(o + 14);
    getBytes(image, o + 15, PlayerCards);
    getBytes(image, o + 24, DealerCards);
    RoundCountByte = image.u8(o + 33);
    BetCountByte = image.u8(o + 34);
    LogSeat = image.u8(o + 35);
    LogKind = image.u8(o + 36);
    CountCell = image.i16(o + 37);
    SideBetAmount = image.i16(o + 39);
    getChars(image, o + 41, BonusNames);
    BetsByRcFlag = image.i16(o + 71);
    PlayChoice = image.i16(o + 73);
    BetChoice = image.i16(o + 75);
    StartBankroll = image.i32(o + 77);
    UnitSize = image.i32(o + 81);
    SideCountValue = image.i16(o + 85);
    getBytes(image, o + 87, LogSpare);
}

void HandLogRecord::encodeInto(ByteImage& image) const {
    if (image.size() != kSize)
        throw std::invalid_argument("A hand-log record is encoded into " + std::to_string(kSize) + " bytes, not " +
                                    std::to_string(image.size()));
    image.setI32(0, HandResult);
    image.setI32(4, BonusWon);
    image.setI16(8, FirstCardPos);
    image.setI32(10, RunningTotal);
    image.setU8(14, BetUnits);
    putBytes(image, 15, PlayerCards);
    putBytes(image, 24, DealerCards);
    image.setU8(33, RoundCountByte);
    image.setU8(34, BetCountByte);
    image.setU8(35, LogSeat);
    image.setU8(36, LogKind);
    image.setI16(37, CountCell);
    image.setI16(39, SideBetAmount);
    putChars(image, 41, BonusNames);
    image.setI16(71, BetsByRcFlag);
    image.setI16(73, PlayChoice);
    image.setI16(75, BetChoice);
    image.setI32(77, StartBankroll);
    image.setI32(81, UnitSize);
    image.setI16(85, SideCountValue);
    putBytes(image, 87, LogSpare);
}

Bytes HandLogRecord::toBytes() const {
    ByteImage image(kSize);
    encodeInto(image);
    return image.bytes();
}

void HandLogRecord::setBonusNames(std::string_view names) { setPadded(BonusNames, names); }

// ---------------------------------------------------------------------------
// HandLogHeader

std::size_t HandLogHeader::nameEntry(int s, int k) {
    if (s < 0 || s >= kSeats || k < 0 || k >= kNamesPerSeat)
        throw std::out_of_range("hand-log header name of seat " + std::to_string(s) + ", sub-strategy " +
                                std::to_string(k) + " lies outside seats 0..6, sub-strategies 0..9");
    return static_cast<std::size_t>(s + kSeats * k);
}

std::string HandLogHeader::playName(int s, int k) const {
    const Name& n = PlayNames[nameEntry(s, k)];
    return std::string(n.data(), n.size());
}
void HandLogHeader::setPlayName(int s, int k, std::string_view name) { setPadded(PlayNames[nameEntry(s, k)], name); }
std::string HandLogHeader::betName(int s, int k) const {
    const Name& n = BetNames[nameEntry(s, k)];
    return std::string(n.data(), n.size());
}
void HandLogHeader::setBetName(int s, int k, std::string_view name) { setPadded(BetNames[nameEntry(s, k)], name); }

HandLogHeader HandLogHeader::fromBytes(const Bytes& bytes) {
    checkSize(bytes, kSize, "A hand-log header");
    const ByteImage image(bytes);
    HandLogHeader h;
    for (std::size_t s = 0; s < kSeats; ++s) {
        h.PlayFactor[s] = image.i16At(0, s);
        h.BetFactor[s] = image.i16At(14, s);
        h.HalfCountFlags[s] = image.i16At(4228, s);
    }
    for (std::size_t e = 0; e < kNameCount; ++e) {
        getChars(image, 28 + e * kNameLength, h.PlayNames[e]);
        getChars(image, 2128 + e * kNameLength, h.BetNames[e]);
    }
    return h;
}

Bytes HandLogHeader::toBytes() const {
    ByteImage image(kSize);
    for (std::size_t s = 0; s < kSeats; ++s) {
        image.setI16At(0, s, PlayFactor[s]);
        image.setI16At(14, s, BetFactor[s]);
        image.setI16At(4228, s, HalfCountFlags[s]);
    }
    for (std::size_t e = 0; e < kNameCount; ++e) {
        putChars(image, 28 + e * kNameLength, PlayNames[e]);
        putChars(image, 2128 + e * kNameLength, BetNames[e]);
    }
    return image.bytes();
}

// ---------------------------------------------------------------------------
// Files

std::filesystem::path handLogPath(const std::filesystem::path& folder) { return dataFilePath(folder, "KLog.ZB"); }
std::filesystem::path handLogHeaderPath(const std::filesystem::path& folder) {
    return dataFilePath(folder, "KLog2.ZB");
}

HandLogContents readHandLog(const std::filesystem::path& file) {
    const ByteImage image(readWholeFile(file));
    HandLogContents contents;
    const std::size_t whole = image.size() / HandLogRecord::kSize;
    contents.records.reserve(whole);
    for (std::size_t i = 0; i < whole; ++i)
        contents.records.push_back(HandLogRecord::fromImage(image, i * HandLogRecord::kSize));
    contents.cutBytes = image.size() % HandLogRecord::kSize;
    return contents;
}

HandLogHeader readHandLogHeader(const std::filesystem::path& file) {
    Bytes bytes = readExactFile(file, HandLogHeader::kSize, /*allowLonger=*/true);
    bytes.resize(HandLogHeader::kSize);
    return HandLogHeader::fromBytes(bytes);
}

void writeHandLog(const std::filesystem::path& file, const std::vector<HandLogRecord>& records) {
    Bytes all;
    all.reserve(records.size() * HandLogRecord::kSize);
    ByteImage image(HandLogRecord::kSize);
    for (const auto& r : records) {
        r.encodeInto(image);
        all.insert(all.end(), image.bytes().begin(), image.bytes().end());
    }
    writeFileAtomic(file, all);
}

void writeHandLogHeader(const std::filesystem::path& file, const HandLogHeader& header) {
    writeFileAtomic(file, header.toBytes());
}

}  // namespace zb
