// The custom rule file record; see custom_bonus_record.h.
#include "common/records/custom_bonus_record.h"

#include <string>

#include "common/records/file_io.h"

namespace zb {

using record_detail::Shape;

// Moves a set of twenty custom rules between a file and typed members. Construction decodes a
// zeroed image, visit() ties the members to their places in that image, and the file functions add
// the size handling and, on reading, the scope check.
CustomBonusRecord::CustomBonusRecord() {
    decodeImage();
}

void CustomBonusRecord::visit(record_detail::FieldCodec& c) {
    // Per-rule tables: the rule (first index) runs fastest on disk.
    c.field("RuleMixMatch", 0, 60, RuleMixMatch, 1, Shape{});
    // The 360 bytes are 20 rules times 9 columns of 2 bytes; rule 3, column 2 lies at 60 + (2 * 20
    // + 3) * 2 = 146.
    c.field("RulePlayerHand", 60, 360, RulePlayerHand, 2, Shape{});
    c.field("RuleFlags", 420, 200, RuleFlags, 2, Shape{});
    c.field("RulePayoffs", 620, 400, RulePayoffs, 4, Shape{});
    c.i16s("RuleSpareFlag", 1020, RuleSpareFlag);
    c.field("RuleDealerHand", 1060, 160, RuleDealerHand, 2, Shape{});
    c.field("RuleExactCards", 1220, 600, RuleExactCards, 2, Shape{});
    c.i16s("RuleAutoWin", 1820, RuleAutoWin);
    c.i16("Scope", 1860, Scope);
    c.texts("RuleNames", 1862, kNameLength, RuleNames);
    c.i16("FirstTwoCardsOnly", 2462, FirstTwoCardsOnly);
    c.i16("SideBetsMerged", 2464, SideBetsMerged);
    c.i16("RulesAdditive", 2466, RulesAdditive);
    c.i16("FirstSideBetRule", 2468, FirstSideBetRule);
    c.i16s("RuleWinStreak", 2470, RuleWinStreak);
    // The listed fields end at 2550; the 4,600 bytes after them have no member and travel only in
    // the image.
    c.i16s("RuleSideBetUseSideCount", 2510, RuleSideBetUseSideCount);
}

CustomBonusRecord readCustomBonusFile(const std::filesystem::path& file) {
    Bytes bytes = readExactFile(file, CustomBonusRecord::kSize, /*allowLonger=*/true);
    bytes.resize(CustomBonusRecord::kSize);
    CustomBonusRecord record = CustomBonusRecord::fromBytes(std::move(bytes));
    const int scope = record.Scope;
    // kScopeSides is -2, the lowest marker, so -2..19 passes, kScopeAll included, while -3 or 20
    // throws.
    if (scope < CustomBonusRecord::kScopeSides || scope >= CustomBonusRecord::kRules)
        throw FileError(file, "holds the scope " + std::to_string(scope) + " (a rule 0 to 19, -1 or -2)");
    return record;
}

void writeCustomBonusFile(const std::filesystem::path& file, const CustomBonusRecord& record) {
    writeFileAtomic(file, record.toBytes());
}

}  // namespace zb
