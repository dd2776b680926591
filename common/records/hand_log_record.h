// Hand log "KLog.ZB" and its strategy header "KLog2.ZB".
//
// The engine appends one 100-byte `HandLogRecord` for every hand a seat
// plays and for every shoe and session event while the hand-log option is
// on; "KLog2.ZB" holds one 4,242-byte `HandLogHeader` naming the strategies
// the seats played, so that a reader can print a strategy's name from the
// small numbers stored in each hand record. The engine writes both; the
// main program's hand-log viewer and bankroll chart read them.
//
// Both records list their fields once in their visit (field_codec.h). Every
// byte of both is a named field (the layout checks prove it), so they keep no
// image of their own: decoding and encoding again gives back the bytes
// exactly, and a hand record, which the engine copies and encodes for every
// hand it logs, takes no memory beyond its members.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/byte_io.h"
#include "common/records/field_codec.h"

namespace zb {

// Kinds of the records of the hand log (`LogKind`). Kinds 0..3 are hands 0..3
// of a seat (1..3 only after a split).
enum HandLogKind : int {
    kHandLogFirstHand = 0,
    kHandLogLastHand = 3,
    kHandLogSessionWin = 20,
    kHandLogSessionLose = 21,
    kHandLogSessionBankrupt = 22,
    kHandLogSessionTarget = 23,
    kHandLogSessionPushed = 24,
    kHandLogShoeEntered = 40,
    kHandLogShoeExited = 41,
    kHandLogShoeAbandoned = 42,
    kHandLogShuffle = 43,
};

// The label the hand-log viewer prints for an event kind ("Session Win",
// "Shuffle", ...); empty for hand kinds and for kinds no writer uses.
std::string_view handLogKindLabel(int kind);

// One record of "KLog.ZB" (100 bytes).
class HandLogRecord {
public:
    static constexpr std::size_t kSize = 100;
    static constexpr std::size_t kCardBytes = 9;     // card fields; the ninth byte stays 0
    static constexpr int kMaxCards = 8;              // cards a card field holds
    static constexpr std::size_t kNameLength = 30;   // BonusNames
    static constexpr std::size_t kSpareLength = 13;  // LogSpare

    // An all-zero record.
    HandLogRecord() = default;
    // Decodes a record image; `bytes` must hold exactly kSize bytes
    // (std::invalid_argument otherwise).
    static HandLogRecord fromBytes(const Bytes& bytes);
    // Decodes the record at `offset` of a larger image (a whole file).
    static HandLogRecord fromImage(const ByteImage& image, std::size_t offset);
    Bytes toBytes() const;
    // Encodes into an image of exactly kSize bytes without allocating; the
    // engine reuses one image for every record it appends.
    void encodeInto(ByteImage& image) const;
    // Every field with its offset and size, in record order.
    static const std::vector<RecordField>& layout();
    // The record's fields in file order.
    void visit(record_detail::FieldCodec& codec);

    // True for the record of a hand (kinds 0..3), false for an event.
    bool isHand() const { return LogKind <= kHandLogLastHand; }

    // BonusNames as text, and set padded with blanks (cut at 30 characters).
    std::string bonusNames() const { return std::string(BonusNames.data(), BonusNames.size()); }
    void setBonusNames(std::string_view names);

    std::int32_t HandResult = 0;                    // 0: tenths of the seat's bet
    std::int32_t BonusWon = 0;                      // 4: tenths of a dollar
    std::int16_t FirstCardPos = 0;                  // 8: shoe position of the round's first card
    std::int32_t RunningTotal = 0;                  // 10: tenths of a unit
    std::uint8_t BetUnits = 0;                      // 14
    std::array<std::uint8_t, 9> PlayerCards{};      // 15: card identities 1..52
    std::array<std::uint8_t, 9> DealerCards{};      // 24: up card, hole card, third.. eighth
    std::uint8_t RoundCountByte = 0;                // 33
    std::uint8_t BetCountByte = 0;                  // 34
    std::uint8_t LogSeat = 0;                       // 35
    std::uint8_t LogKind = 0;                       // 36
    std::int16_t CountCell = 0;                     // 37
    std::int16_t SideBetAmount = 0;                 // 39: tenths of a unit
    std::array<char, 30> BonusNames{};              // 41
    std::int16_t BetsByRcFlag = 0;                  // 71
    std::int16_t PlayChoice = 0;                    // 73
    std::int16_t BetChoice = 0;                     // 75
    std::int32_t StartBankroll = 0;                 // 77: tenths of a unit
    std::int32_t UnitSize = 0;                      // 81: dollars
    std::int16_t SideCountValue = 0;                // 85
    std::array<std::uint8_t, 13> LogSpare{};        // 87

    friend bool operator==(const HandLogRecord&, const HandLogRecord&) = default;
};

// Record 1 of "KLog2.ZB" (4,242 bytes).
class HandLogHeader {
public:
    static constexpr std::size_t kSize = 4242;
    static constexpr int kSeats = 7;
    static constexpr int kNamesPerSeat = 10;         // sub-strategies k 0..9
    static constexpr std::size_t kNameLength = 30;
    static constexpr std::size_t kNameCount = 70;    // entry s + 7k

    HandLogHeader() = default;
    // `bytes` must hold exactly kSize bytes (std::invalid_argument otherwise).
    static HandLogHeader fromBytes(const Bytes& bytes);
    Bytes toBytes() const;
    // Every field with its offset and size, in record order.
    static const std::vector<RecordField>& layout();
    // The record's fields in file order.
    void visit(record_detail::FieldCodec& codec);

    // Name of playing (or betting) sub-strategy k of seat s; the setters pad
    // with blanks and cut at 30 characters. s and k outside 0..6 and 0..9
    // throw std::out_of_range.
    std::string playName(int s, int k) const;
    void setPlayName(int s, int k, std::string_view name);
    std::string betName(int s, int k) const;
    void setBetName(int s, int k, std::string_view name);

    using Name = std::array<char, kNameLength>;

    std::array<std::int16_t, 7> PlayFactor{};       // 0: per seat
    std::array<std::int16_t, 7> BetFactor{};        // 14: per player
    std::array<Name, 70> PlayNames{};               // 28: entry s + 7k
    std::array<Name, 70> BetNames{};                // 2128: entry s + 7k
    std::array<std::int16_t, 7> HalfCountFlags{};   // 4228: per seat, -1 or 0

    friend bool operator==(const HandLogHeader&, const HandLogHeader&) = default;

private:
    static std::size_t nameEntry(int s, int k);
};

// The two files in a folder, matched without regard to case.
std::filesystem::path handLogPath(const std::filesystem::path& folder);         // "KLog.ZB"
std::filesystem::path handLogHeaderPath(const std::filesystem::path& folder);   // "KLog2.ZB"

// What a hand log holds. A log whose writing stopped inside a record (the
// disk filled, the process ended) keeps its whole records; the bytes of the
// cut record are counted in `cutBytes` so that the reader can say so.
struct HandLogContents {
    std::vector<HandLogRecord> records;
    std::size_t cutBytes = 0;
};

// Reads every record of a hand log. A missing or unreadable file throws
// FileError naming it; an empty file is an empty log.
HandLogContents readHandLog(const std::filesystem::path& file);

// Reads the header, record 1 of "KLog2.ZB". A missing file, or one shorter
// than a record (a run that stopped before its set-up was done leaves it
// empty), throws FileError naming the file.
HandLogHeader readHandLogHeader(const std::filesystem::path& file);

// Replace the file atomically with the given records / header.
void writeHandLog(const std::filesystem::path& file, const std::vector<HandLogRecord>& records);
void writeHandLogHeader(const std::filesystem::path& file, const HandLogHeader& header);

}  // namespace zb
