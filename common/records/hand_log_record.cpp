// Hand log "KLog.ZB" and its strategy header "KLog2.ZB"; see hand_log_record.h.
#include "common/records/hand_log_record.h"

#include <algorithm>
#include <stdexcept>

#include "common/records/file_io.h"

namespace zb {

using record_detail::FieldCodec;

namespace {

// Fills all N places, so nothing of an earlier, longer text stays behind: a three-letter name in a
// 30-character field becomes three letters and 27 blanks. A longer text is cut at N. No
// terminating zero is written, so readers must take the length from the array.
template <std::size_t N>
void setPadded(std::array<char, N>& a, std::string_view s) {
    for (std::size_t i = 0; i < N; ++i) a[i] = i < s.size() ? s[i] : ' ';
}

}  // namespace

// The returned views point at string literals, so they stay valid for the whole run. Hand kinds
// 0..3 have no case of their own and fall through to the default's empty view.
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
    // The exact length has to be settled first, because fromImage is also used on whole files and
    // takes its offset as given.
    record_detail::checkImageSize(bytes, kSize, "hand-log record");
    return fromImage(ByteImage(bytes), 0);
}

HandLogRecord HandLogRecord::fromImage(const ByteImage& image, std::size_t offset) {
    HandLogRecord r;
    // The offsets in visit count from the start of the record; the codec is given where that
    // record begins. For the third record of a log (offset 200), LogKind is taken from byte 236.
    FieldCodec codec(image, offset);
    r.visit(codec);
    return r;
}

void HandLogRecord::encodeInto(ByteImage& image) const {
    // A wrong size is refused before any byte is written. The fields cover all 100 bytes, so an
    // image used for one record after another keeps nothing of the previous one.
    if (image.size() != kSize)
        throw std::invalid_argument("A hand-log record is encoded into " + std::to_string(kSize) + " bytes, not " +
                                    std::to_string(image.size()));
    // Write mode sends the same visit the other way, from members to image, so decoding and
    // encoding share one list of offsets.
    FieldCodec codec(image, FieldCodec::Mode::Write);
    // Writing reads the members only.
    const_cast<HandLogRecord&>(*this).visit(codec);
}

Bytes HandLogRecord::toBytes() const {
    ByteImage image(kSize);
    encodeInto(image);
    return std::move(image.bytes());
}

const std::vector<RecordField>& HandLogRecord::layout() {
    // Collected on the first call and kept for the rest of the run, so the returned reference may
    // be held.
    static const std::vector<RecordField> fields = record_detail::collectLayout<HandLogRecord>();
    return fields;
}

void HandLogRecord::visit(FieldCodec& c) {
    // The offsets are packed without alignment gaps, which is why RunningTotal, a four-byte
    // number, sits at 10. Each offset is the previous one plus that field's size, up to 87 + 13 =
    // 100. Moving or resizing a field makes existing logs unreadable.
    c.i32("HandResult", 0, HandResult);
    c.i32("BonusWon", 4, BonusWon);
    c.i16("FirstCardPos", 8, FirstCardPos);
    c.i32("RunningTotal", 10, RunningTotal);
    c.u8("BetUnits", 14, BetUnits);
    c.u8s("PlayerCards", 15, PlayerCards);
    c.u8s("DealerCards", 24, DealerCards);
    c.u8("RoundCountByte", 33, RoundCountByte);
    c.u8("BetCountByte", 34, BetCountByte);
    c.u8("LogSeat", 35, LogSeat);
    c.u8("LogKind", 36, LogKind);
    c.i16("CountCell", 37, CountCell);
    c.i16("SideBetAmount", 39, SideBetAmount);
    c.numbers("BonusNames", 41, BonusNames);
    c.i16("BetsByRcFlag", 71, BetsByRcFlag);
    c.i16("PlayChoice", 73, PlayChoice);
    c.i16("BetChoice", 75, BetChoice);
    c.i32("StartBankroll", 77, StartBankroll);
    c.i32("UnitSize", 81, UnitSize);
    c.i16("SideCountValue", 85, SideCountValue);
    c.u8s("LogSpare", 87, LogSpare);
}

void HandLogRecord::setBonusNames(std::string_view names) { setPadded(BonusNames, names); }

// ---------------------------------------------------------------------------
// HandLogHeader

std::size_t HandLogHeader::nameEntry(int s, int k) {
    // Seat and sub-strategy are tested separately because a bad pair can still give an entry
    // inside the array: seat 7, sub-strategy 0 would land on entry 7, which belongs to seat 0,
    // sub-strategy 1.
    if (s < 0 || s >= kSeats || k < 0 || k >= kNamesPerSeat)
        throw std::out_of_range("hand-log header name of seat " + std::to_string(s) + ", sub-strategy " +
                                std::to_string(k) + " lies outside seats 0..6, sub-strategies 0..9");
    // The seat runs fastest: seat 2, sub-strategy 3 is entry 2 + 7 * 3 = 23, and the last pair, 6
    // and 9, is entry 69.
    return static_cast<std::size_t>(s + kSeats * k);
}

// Returns all 30 characters, padding included, so a caller that compares or prints the name must
// trim it. In a default-built header they are 30 zero characters.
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
    record_detail::checkImageSize(bytes, kSize, "hand-log header");
    HandLogHeader h;
    const ByteImage image(bytes);
    FieldCodec codec(image, 0);
    h.visit(codec);
    return h;
}

Bytes HandLogHeader::toBytes() const {
    return record_detail::encode(*this, ByteImage(kSize));
}

const std::vector<RecordField>& HandLogHeader::layout() {
    static const std::vector<RecordField> fields = record_detail::collectLayout<HandLogHeader>();
    return fields;
}

void HandLogHeader::visit(FieldCodec& c) {
    // The sizes add up without a gap: 7 numbers take 14 bytes, 70 names of 30 characters take
    // 2,100, and the last field ends at 4228 + 14 = 4242.
    c.i16s("PlayFactor", 0, PlayFactor);
    c.i16s("BetFactor", 14, BetFactor);
    c.rows("PlayNames", 28, PlayNames);
    c.rows("BetNames", 2128, BetNames);
    c.i16s("HalfCountFlags", 4228, HalfCountFlags);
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
    // Only whole records are decoded. A file of 250 bytes gives two records and leaves 50 in
    // cutBytes; it is not treated as an error.
    const std::size_t whole = image.size() / HandLogRecord::kSize;
    contents.records.reserve(whole);
    for (std::size_t i = 0; i < whole; ++i)
        contents.records.push_back(HandLogRecord::fromImage(image, i * HandLogRecord::kSize));
    contents.cutBytes = image.size() % HandLogRecord::kSize;
    return contents;
}

HandLogHeader readHandLogHeader(const std::filesystem::path& file) {
    Bytes bytes = readExactFile(file, HandLogHeader::kSize, /*allowLonger=*/true);
    // fromBytes accepts exactly one record, so anything the file holds after it is dropped first.
    bytes.resize(HandLogHeader::kSize);
    return HandLogHeader::fromBytes(bytes);
}

void writeHandLog(const std::filesystem::path& file, const std::vector<HandLogRecord>& records) {
    // The whole log is assembled in memory and handed over in one atomic write, so an encoding or
    // disk failure leaves the old log in place. An empty list produces an empty file.
    Bytes all;
    all.reserve(records.size() * HandLogRecord::kSize);
    // One image serves every record; its bytes are copied out before the next encodeInto
    // overwrites them.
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
