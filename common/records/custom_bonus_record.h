// Custom rule files (".bon"): one record of 7,150 bytes holding a whole set
// of twenty custom bonus and side-bet rules with their names, the options
// that apply to all rules and a scope marker that says how much of the file
// a load applies.
//
//   offset  bytes  field
//        0     60  RuleMixMatch        Byte    (rule, 0..2)
//       60    360  RulePlayerHand      Integer (rule, 0..8)
//      420    200  RuleFlags           Integer (rule, 0..4)
//      620    400  RulePayoffs         Long    (rule, 0..4)
//     1020     40  RuleSpareFlag       Integer (rule)
//     1060    160  RuleDealerHand      Integer (rule, 0..3)
//     1220    600  RuleExactCards      Integer (rule, 0..14)
//     1820     40  RuleAutoWin         Integer (rule)
//     1860      2  Scope               0..19 one rule, -1 all rules, -2 the side bets
//     1862    600  RuleNames           20 texts of 30 characters
//     2462      2  FirstTwoCardsOnly
//     2464      2  SideBetsMerged
//     2466      2  RulesAdditive
//     2468      2  FirstSideBetRule    1-based tab of the first side bet; 0 read as 11
//     2470     40  RuleWinStreak       Integer (rule), the set-up's byte widened
//     2510     40  RuleSideBetUseSideCount Integer (rule)
//     2550   4600  reserved, kept as read
//
// In every per-rule table the rule index runs fastest: element (rule r,
// column k) lies at the table's offset + (k x 20 + r) x element size. The
// members are indexed [rule][column], as the set-up record's tables are.
// The record keeps the image it was read from (field_codec.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/records/byte_io.h"
#include "common/records/field_codec.h"

namespace zb {

struct CustomBonusRecord : record_detail::FieldRecord<CustomBonusRecord> {
    static constexpr std::size_t kSize = 7150;
    static constexpr const char* kRecordName = "custom rule file";
    static constexpr int kRules = 20;
    static constexpr std::size_t kNameLength = 30;
    // Scope markers besides a rule index 0..19.
    static constexpr std::int16_t kScopeAll = -1;
    static constexpr std::int16_t kScopeSides = -2;

    // An all-zero record. fromBytes, toBytes and layout() come from FieldRecord.
    CustomBonusRecord();

    // The record's fields in file order (field_codec.h).
    void visit(record_detail::FieldCodec& codec);

    std::array<std::array<std::uint8_t, 3>, 20> RuleMixMatch{};     // @0
    std::array<std::array<std::int16_t, 9>, 20> RulePlayerHand{};   // @60
    std::array<std::array<std::int16_t, 5>, 20> RuleFlags{};        // @420
    std::array<std::array<std::int32_t, 5>, 20> RulePayoffs{};      // @620
    std::array<std::int16_t, 20> RuleSpareFlag{};                   // @1020
    std::array<std::array<std::int16_t, 4>, 20> RuleDealerHand{};   // @1060
    std::array<std::array<std::int16_t, 15>, 20> RuleExactCards{};  // @1220
    std::array<std::int16_t, 20> RuleAutoWin{};                     // @1820
    std::int16_t Scope = 0;                                         // @1860
    std::array<std::string, 20> RuleNames{};                        // @1862
    std::int16_t FirstTwoCardsOnly = 0;                             // @2462
    std::int16_t SideBetsMerged = 0;                                // @2464
    std::int16_t RulesAdditive = 0;                                 // @2466
    std::int16_t FirstSideBetRule = 0;                              // @2468
    std::array<std::int16_t, 20> RuleWinStreak{};                   // @2470
    std::array<std::int16_t, 20> RuleSideBetUseSideCount{};         // @2510
};

// Reads the record of a rule file: its first 7,150 bytes. A missing file or
// one shorter than the record throws FileError naming the file, as does a
// scope outside 0..19, -1 and -2. A read never creates or changes a file.
CustomBonusRecord readCustomBonusFile(const std::filesystem::path& file);

// Replaces `file` with exactly the record's 7,150 bytes, atomically. Throws
// FileError on failure; the old file is then left as it was.
void writeCustomBonusFile(const std::filesystem::path& file, const CustomBonusRecord& record);

}  // namespace zb
