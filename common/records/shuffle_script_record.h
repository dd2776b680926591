// A hand shuffle described as a script: one record of 6,080 bytes kept alone
// in "USH<n>.dat" of the data folder, little-endian and packed, read and
// written field by field (field_codec.h).
//
//   offset  bytes  field
//        0     80  Title               text, carried along, never shown
//       80    400  FromPile            [1..200] pile the step takes cards from
//      480    400  ToPile              [1..200] pile the step puts cards on or creates
//      880    400  SizeUnit            [1..200] GRAB/PLUG: 0 percent, else cards; STRIP: 0 top only
//     1280    400  Size                [1..200] amount, depth, top strip; START: decks
//     1680    400  PlaceXOrGrabSpread  [1..200] editor x, or +/- of each restack grab
//     2080    400  PlaceYOrGrabs       [1..200] editor y, or grabs (negative: top first)
//     2480    200  StepCode            [1..200] one character; blank or NUL = no step
//     2680    400  Spread              [1..200] +/- of amount, depth and strips
//     3080    400  Size2               [1..200] bottom strip, split +/-; START: discard %
//     3480    400  HoldGrab            [1..200] GRAB: non-zero keeps the cards in the hand
//     3880     50  ShuffleName         text, the shuffle's name
//     3930    400  SpareSteps          [1..200] carried along
//     4330   1600  RiffleDrop          [1..200][1..4] percent chance of a 1..4-card drop;
//                                      (i, k) at 4330 + 2 ((i - 1) + 200 (k - 1))
//     5930    150  SpareText           text, carried along
//
// Step 1 is the START step ("Z"); steps 2 to 197 are the script; element 198
// is the executor's work step. Numbers up to 2000 are the standard shuffles,
// from 2001 the user's. The record keeps the image it was read from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records/byte_io.h"
#include "common/records/field_codec.h"

namespace zb {

struct ShuffleScriptRecord : record_detail::FieldRecord<ShuffleScriptRecord> {
    static constexpr std::size_t kSize = 6080;
    static constexpr const char* kRecordName = "shuffle script";
    static constexpr int kSteps = 200;
    static constexpr int kStartStep = 1;
    static constexpr int kFirstStep = 2;
    static constexpr int kLastStep = 197;
    static constexpr int kWorkStep = 198;
    static constexpr std::size_t kTitleLength = 80;
    static constexpr std::size_t kNameLength = 50;
    static constexpr std::size_t kSpareTextLength = 150;

    // Steps are numbered 1..200; element 0 is not stored.
    using Steps = std::array<std::int16_t, kSteps + 1>;

    // An all-zero record: no name, no steps.
    ShuffleScriptRecord();

    void visit(record_detail::FieldCodec& codec);

    // The stored name without its padding.
    std::string name() const;
    // Whether step `step` holds a step (its code is neither a blank nor a NUL).
    bool hasStep(int step) const;

    std::string Title;                                                 // @0
    Steps FromPile{};                                                  // @80
    Steps ToPile{};                                                    // @480
    Steps SizeUnit{};                                                  // @880
    Steps Size{};                                                      // @1280
    Steps PlaceXOrGrabSpread{};                                        // @1680
    Steps PlaceYOrGrabs{};                                             // @2080
    std::array<char, kSteps + 1> StepCode{};                           // @2480
    Steps Spread{};                                                    // @2680
    Steps Size2{};                                                     // @3080
    Steps HoldGrab{};                                                  // @3480
    std::string ShuffleName;                                           // @3880
    Steps SpareSteps{};                                                // @3930
    std::array<std::array<std::int16_t, 5>, kSteps + 1> RiffleDrop{};  // @4330 [step][1..4]
    std::string SpareText;                                             // @5930
};

// The step codes.
namespace step_code {
inline constexpr char kStart = 'Z';
inline constexpr char kGrab = 'G';
inline constexpr char kRiffle = 'R';
inline constexpr char kRiffleRestack = '&';
inline constexpr char kStepladder = 'L';
inline constexpr char kTop = 'T';
inline constexpr char kBottom = 'B';
inline constexpr char kPlug = 'P';
inline constexpr char kStrip = 'S';
inline constexpr char kMove = 'M';
inline constexpr char kWork = 'X';
}  // namespace step_code

// Shuffle numbers: standard up to this one, the user's above it.
inline constexpr std::int32_t kLastStandardShuffle = 2000;

// "USH<n>.dat", the name a new shuffle file gets.
std::string shuffleFileName(std::int32_t number);
inline constexpr const char* kBlankShuffleFile = "defush.dat";

// A new shuffle made from nothing: START with 6 decks, 70 % discards and
// plus-or-minus 13, under `name`, and no other step.
ShuffleScriptRecord blankShuffle(const std::string& name);

// Reads record 1 of a shuffle file. A missing file, or one shorter than one
// record, throws FileError naming the file; no file is created.
ShuffleScriptRecord readShuffleFile(const std::filesystem::path& file);
// Writes the record as the whole file, atomically; throws FileError on
// failure, leaving the old file as it was.
void writeShuffleFile(const std::filesystem::path& file, const ShuffleScriptRecord& record);

// The file of shuffle `number` in `dataFolder`: an existing file whatever
// the case of its name, or "USH<n>.dat" when there is none.
std::filesystem::path shuffleFilePath(const std::filesystem::path& dataFolder, std::int32_t number);
ShuffleScriptRecord loadShuffle(const std::filesystem::path& dataFolder, std::int32_t number);
void saveShuffle(const std::filesystem::path& dataFolder, std::int32_t number,
                 const ShuffleScriptRecord& record);

// One shuffle file of the data folder.
struct ShuffleFileEntry {
    std::int32_t number = 0;
    std::string fileName;  // as the folder spells it
};
// The files whose names are "USH<digits>.dat" without regard to case, by
// number. A name whose middle is not a number written as the program writes
// it (no leading zeros, at most nine digits) is left out; of two spellings of one number the first in name
// order counts.
std::vector<ShuffleFileEntry> listShuffleFiles(const std::filesystem::path& dataFolder);

// The next user number: `lastUserNumber` raised to 2000 when lower, then
// counted up to the first number without a file. `lastUserNumber` becomes
// that number (the caller saves the settings).
std::int32_t nextUserShuffleNumber(const std::filesystem::path& dataFolder, std::int32_t& lastUserNumber);

}  // namespace zb
