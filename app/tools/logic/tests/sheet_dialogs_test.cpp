// The spreadsheet window's dialogs as tables of cases: Find's order and
// options, Replace one and all (formulas stay formulas, a locked cell is
// refused), Go To by address, sheet and name, the Sort dialog's keys, the
// height and width boxes, the insert/delete choice, and Format Cells'
// change on a block of differently formatted cells, and the Options dialog's
// view settings.
#include <gtest/gtest.h>

#include <string>

#include "app/tools/logic/sheet_dialogs.h"

namespace sheet_dialogs {
namespace {

using namespace zb::tools;

// A2 "apple", B2 "Pineapple", A3 "APPLE pie", C1 "=A2" (shows "apple").
Workbook fruitBook() {
    // Sheets count from 0, rows and columns from 1, with the row first: (0, 2, 1) is A2 on the
    // first sheet.
    Workbook book;
    EXPECT_TRUE(book.setText(0, 2, 1, "apple").ok());
    EXPECT_TRUE(book.setText(0, 2, 2, "Pineapple").ok());
    EXPECT_TRUE(book.setText(0, 3, 1, "APPLE pie").ok());
    // The formula goes in through enterText, which reads the leading "=", while the fruit names
    // are set as plain texts. The recalculation then gives C1 the shown text that the Find and
    // Replace tests rely on.
    EXPECT_TRUE(book.enterText(0, 1, 3, "=A2").ok());
    book.recalc();
    return book;
}

// By rows the filled cells come as C1, A2, B2, A3; by columns as A2, A3, B2, C1. A search begins
// after the given cell, wraps at the end and tries the given cell last, which is why "pie"
// searched from A3 finds A3 again.
TEST(Find, OrderOptionsAndWrapping) {
    const Workbook book = fruitBook();
    struct Case {
        const char* what;
        FindOptions options;
        CellPos after;
        std::optional<CellPos> found;
    };
    // The arguments stand in the order of the members of FindOptions, which is filled by position;
    // reordering those members would silently swap the flags.
    const auto opts = [](std::string what, bool matchCase, bool whole, bool byColumns, bool inFormulas) {
        return FindOptions{std::move(what), matchCase, whole, byColumns, inFormulas};
    };
    // With match case on, the search after B2 meets A3 "APPLE pie", passes it over and wraps to
    // row 1, where C1 shows "apple". With formulas searched, C1 reads "=A2" instead, so the
    // whole-cell search from A2 comes back to A2 itself.
    const Case cases[] = {
        {"by rows from A1: the formula's shown text in C1 first", opts("apple", false, false, false, false),
         {1, 1}, CellPos{1, 3}},
        {"after C1 along row 2", opts("apple", false, false, false, false), {1, 3}, CellPos{2, 1}},
        {"by columns from A1: down column A", opts("apple", false, false, true, false), {1, 1}, CellPos{2, 1}},
        {"match case skips APPLE and wraps to C1", opts("apple", true, false, false, false), {2, 2}, CellPos{1, 3}},
        {"whole cell skips Pineapple and APPLE pie", opts("apple", false, true, false, false), {2, 1},
         CellPos{1, 3}},
        {"in formulas C1 reads =A2", opts("apple", false, true, false, true), {2, 1}, CellPos{2, 1}},
        {"a formula's text is found in formulas only", opts("=a2", false, false, false, true), {3, 1},
         CellPos{1, 3}},
        {"the only match, searched from itself", opts("pie", false, false, false, false), {3, 1}, CellPos{3, 1}},
        {"no match", opts("pear", false, false, false, false), {1, 1}, std::nullopt},
        {"an empty text finds nothing", opts("", false, false, false, false), {1, 1}, std::nullopt},
    };
    for (const Case& k : cases) EXPECT_EQ(findNext(book, 0, k.after, k.options), k.found) << k.what;
    // Within a selection of more than one cell only.
    FindOptions o{"apple"};
    // In A2:A3 the search from A2 steps over B2, which also matches but lies outside the range,
    // and reaches A3.
    EXPECT_EQ(findNext(book, 0, {2, 1}, o, CellRange{2, 1, 3, 1}), (CellPos{3, 1}));
    // The starting cell A2 is outside B2:B3 here, yet the search still finds the match in B2.
    EXPECT_EQ(findNext(book, 0, {2, 1}, o, CellRange{2, 2, 3, 2}), (CellPos{2, 2}));
}

TEST(Replace, TextsFormulasAndRefusals) {
    struct Case {
        const char* what;
        std::string_view text;
        FindOptions options;
        const char* with;
        std::optional<std::string> result;
    };
    // The options are filled by position: text, match case, whole cell. In the last case each "a"
    // of "aa" becomes "aa" and the search goes on behind the inserted text, giving "aaaa";
    // searching the result again would never end.
    const Case cases[] = {
        {"every match, any case", "Apple and apple", {"apple"}, "pear", "pear and pear"},
        {"match case", "Apple and apple", {"apple", true}, "pear", "Apple and pear"},
        {"whole cell refuses a part", "apple pie", {"apple", false, true}, "pear", std::nullopt},
        {"whole cell replaces the whole", "APPLE", {"apple", false, true}, "pear", "pear"},
        {"a replacement holding the text is not searched again", "aa", {"a"}, "aa", "aaaa"},
    };
    // An empty optional means that nothing matched, which is different from a replacement that
    // leaves an empty text.
    for (const Case& k : cases) EXPECT_EQ(replacedText(k.text, k.options, k.with), k.result) << k.what;

    Workbook book = fruitBook();
    ASSERT_TRUE(book.enterText(0, 5, 1, "2").ok());
    ASSERT_TRUE(book.enterText(0, 5, 2, "=A5*10").ok());
    book.recalc();
    // In formulas: =A5*10 becomes =A5*100 and computes.
    FindOptions inFormulas{"*10"};
    // The flag makes the search read the formula's text instead of the shown result "20", in which
    // "*10" does not occur.
    inFormulas.inFormulas = true;
    bool replaced = false;
    // The status tells whether the cell could be written, and the flag whether anything matched.
    // A5 holds 2, so the new formula gives 2*100 = 200 after the recalculation.
    ASSERT_TRUE(replaceInCell(book, 0, {5, 2}, inFormulas, "*100", &replaced).ok());
    EXPECT_TRUE(replaced);
    book.recalc();
    EXPECT_EQ(book.cellText(0, 5, 2), "200");
    // A text that becomes a number stays a text.
    ASSERT_TRUE(book.setText(0, 6, 1, "x12").ok());
    // Taking "x" out of "x12" leaves "12", which must not be read as a number on its way back into
    // the cell.
    ASSERT_TRUE(replaceInCell(book, 0, {6, 1}, FindOptions{"x"}, "", &replaced).ok());
    EXPECT_TRUE(book.sheet(0).value(6, 1).isText());
    // Replace All over the sheet: the three texts with "apple" in them; C1 shows
    // the new A2 through its formula and is not rewritten.
    std::string refused;
    // A2, B2 and A3 count. A5, B5 and A6, filled above, hold no "apple", and C1 has it only in its
    // shown value.
    EXPECT_EQ(replaceAll(book, 0, FindOptions{"apple"}, "pear", std::nullopt, &refused), 3);
    EXPECT_EQ(refused, "");
    EXPECT_EQ(book.cellText(0, 2, 2), "Pinepear");
    EXPECT_EQ(book.cellText(0, 3, 1), "pear pie");
    EXPECT_EQ(book.sheet(0).cell(1, 3)->formula, "A2");
    // No recalculation is called after replaceAll, so the new text of A2 must already have reached
    // C1.
    EXPECT_EQ(book.cellText(0, 1, 3), "pear");
    // A locked cell of a protected sheet is refused and kept.
    Workbook locked = fruitBook();
    // Protection alone is enough for the refusal: no cell was marked as locked, so cells count as
    // locked from the start. The count stays 0 and the reason comes back in the refused text.
    locked.sheet(0).protectedSheet = true;
    EXPECT_EQ(replaceAll(locked, 0, FindOptions{"apple"}, "pear", std::nullopt, &refused), 0);
    EXPECT_FALSE(refused.empty());
    EXPECT_EQ(locked.cellText(0, 2, 1), "apple");
}

// A1 2 in bold, A2 =A1*3, copied and pasted at C1, where C1 holds "x" in
// italics and C2 nothing.
TEST(PasteSpecial, WhatEachChoicePastes) {
    // C1 has a text and italics of its own, so each row shows which parts come from the copied
    // cell and which stay. C2 starts empty and shows whether a formula, a constant or nothing
    // arrives.
    struct Case {
        PasteWhat what;
        const char* c1Text;
        bool c1Bold, c1Italic;
        const char* c2Formula;  // "" a constant
        const char* c2Text;
    };
    const Case cases[] = {
        {PasteWhat::All, "2", true, false, "C1*3", "6"},
        {PasteWhat::Formulas, "2", false, true, "C1*3", "6"},
        {PasteWhat::Values, "2", false, true, "", "6"},
        {PasteWhat::Formats, "x", true, false, "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.what));
        // Each choice gets a fresh workbook, since a paste changes C1 and C2 and would spoil the
        // next case.
        Workbook book;
        ASSERT_TRUE(book.setNumber(0, 1, 1, 2).ok());
        ASSERT_TRUE(book.enterText(0, 2, 1, "=A1*3").ok());
        ASSERT_TRUE(book.applyFormat(0, CellRange::single(1, 1), [](CellFormat& f) { f.bold = true; }).ok());
        ASSERT_TRUE(book.setText(0, 1, 3, "x").ok());
        ASSERT_TRUE(book.applyFormat(0, CellRange::single(1, 3), [](CellFormat& f) { f.italic = true; }).ok());
        book.recalc();
        const CopiedCells copied = book.copyCells(0, {1, 1, 2, 1});
        // pasteSpecialCells works out from the copied cells, the target and the choice what is to
        // be written, and pasteCells writes it. Moved two columns right, =A1*3 becomes C1*3; with
        // 2 pasted into C1 it shows 6. Values pastes that 6 as a constant, and Formats leaves "x"
        // in C1 and C2 without text.
        ASSERT_TRUE(book.pasteCells(0, {1, 3}, pasteSpecialCells(book, 0, {1, 3}, copied, k.what)).ok());
        book.recalc();
        EXPECT_EQ(book.cellText(0, 1, 3), k.c1Text);
        EXPECT_EQ(book.cellFormat(0, 1, 3).bold, k.c1Bold);
        EXPECT_EQ(book.cellFormat(0, 1, 3).italic, k.c1Italic);
        const CellView c2 = book.sheet(0).cell(2, 3);
        // The view can be empty when the sheet holds no such cell, so it is tested before the
        // formula is read; no cell then counts as no formula.
        EXPECT_EQ(c2 ? c2->formula : std::string(), k.c2Formula);
        EXPECT_EQ(book.cellText(0, 2, 3), k.c2Text);
    }
}

TEST(GoTo, AddressesSheetsAndNames) {
    Workbook book;
    ASSERT_TRUE(book.insertSheets(1, 1).ok());
    // The new sheet's name is read back rather than assumed, because the defined name and the
    // "!A2" case are built from it.
    const std::string second = book.sheet(1).name();
    ASSERT_TRUE(book.defineName("Totals", second + "!$B$2:$C$4").ok());
    struct Case {
        std::string text;
        std::optional<int> sheet;
        CellRange range;
    };
    // Blanks around the text and the case of letters do not matter, and the corners of "c3:a1" are
    // put in order as rows 1 to 3, columns 1 to 3. An address without a sheet stays on the current
    // sheet 0, while "totals" leads to sheet 1. IW is column 257 (9*26+23); it is refused, as is
    // row 16385.
    const Case cases[] = {
        {"B4", 0, CellRange::single(4, 2)},
        {" c3:a1 ", 0, {1, 1, 3, 3}},
        {"$D$5", 0, CellRange::single(5, 4)},
        {second + "!A2", 1, CellRange::single(2, 1)},
        {"totals", 1, {2, 2, 4, 3}},
        {"=Totals", 1, {2, 2, 4, 3}},
        {"Nowhere!A1", std::nullopt, {}},
        {"IW1", std::nullopt, {}},
        {"A16385", std::nullopt, {}},
        {"", std::nullopt, {}},
        {"hello", std::nullopt, {}},
    };
    for (const Case& k : cases) {
        const auto t = goToTarget(book, 0, k.text);
        // Whether a target exists is settled first; the refused cases then skip the range checks,
        // which would read an empty optional.
        ASSERT_EQ(t.has_value(), k.sheet.has_value()) << k.text;
        if (!t) continue;
        EXPECT_EQ(t->sheet, *k.sheet) << k.text;
        EXPECT_EQ(t->range, k.range) << k.text;
    }
}

TEST(SortDialog, KeysAreColumnsOfTheBlock) {
    // A key is the column's place within the block, counted from 1 and negative for descending: D
    // in B2:D9 is 4-2+1 = 3, so descending gives -3. An empty box gives 0, meaning no key, while a
    // column outside the block or a text that is no column letter gives no value at all.
    const CellRange block{2, 2, 9, 4};  // B2:D9
    struct Case {
        const char* letters;
        bool ascending;
        std::optional<int> key;
    };
    const Case cases[] = {{"B", true, 1}, {"d", false, -3}, {"C", false, -2}, {"", true, 0},
                          {"A", true, std::nullopt}, {"E", true, std::nullopt}, {"1", true, std::nullopt}};
    for (const Case& k : cases) EXPECT_EQ(sortKey(block, k.letters, k.ascending), k.key) << k.letters;
    // The keys sort the block: column D descending, then B ascending.
    Workbook book;
    // Tabs part the columns and line ends the rows, so B2:B4 gets b, a, c and D2:D4 gets 1, 2, 1.
    // Descending by D puts a first; b and c tie on 1 and are ordered by column B. The third key is
    // 0 and takes no part.
    ASSERT_TRUE(book.pasteText(0, {2, 2}, "b\t\t1\na\t\t2\nc\t\t1\n").ok());
    ASSERT_TRUE(book.sortRows(0, {2, 2, 4, 4}, *sortKey(block, "D", false), *sortKey(block, "B", true), 0).ok());
    EXPECT_EQ(book.clipText(0, {2, 2, 4, 2}), "a\nb\nc\n");
}

TEST(Measures, HeightsAndWidthsAsTyped) {
    struct Case {
        const char* text;
        double maximum;
        std::optional<double> value;
    };
    // Both ends of the range are allowed: 0 and 255 pass for a width, 409 for a height. Blanks
    // around the number are ignored, but a unit behind it refuses the whole text.
    const Case cases[] = {{"12.5", kMaxColumnWidth, 12.5}, {" 0 ", kMaxColumnWidth, 0.0},
                          {"255", kMaxColumnWidth, 255.0}, {"255.5", kMaxColumnWidth, std::nullopt},
                          {"409", kMaxRowHeight, 409.0},   {"410", kMaxRowHeight, std::nullopt},
                          {"-1", kMaxRowHeight, std::nullopt}, {"", kMaxRowHeight, std::nullopt},
                          {"12pt", kMaxRowHeight, std::nullopt}};
    for (const Case& k : cases) EXPECT_EQ(measureFromText(k.text, k.maximum), k.value) << k.text;
    EXPECT_EQ(measureMessage(kMaxColumnWidth), "Enter a number from 0 to 255.");
    EXPECT_EQ(measureMessage(kMaxRowHeight), "Enter a number from 0 to 409.");
    // The numbers are the positions of the dialog's choices, so reordering the choices means
    // changing shiftOfChoice with them.
    EXPECT_EQ(shiftOfChoice(0), ShiftKind::Horizontal);
    EXPECT_EQ(shiftOfChoice(1), ShiftKind::Vertical);
    EXPECT_EQ(shiftOfChoice(2), ShiftKind::Rows);
    EXPECT_EQ(shiftOfChoice(3), ShiftKind::Columns);
}

// Each field of a change is optional, and an unset one leaves the format as it is: bold, fill and
// number format survive a change that sets only italic and alignment.
TEST(FormatCells, ChangesOnlyWhatWasTouched) {
    CellFormat boldRed;
    boldRed.bold = true;
    boldRed.fill = 0xFF0000;
    boldRed.numberFormat = "0.00";
    FormatChange change;
    change.italic = true;
    change.hAlign = HAlign::Center;
    CellFormat f = boldRed;
    applyChange(f, change);
    EXPECT_TRUE(f.bold && f.italic);
    EXPECT_EQ(f.fill, 0xFF0000u);
    EXPECT_EQ(f.numberFormat, "0.00");
    EXPECT_EQ(f.hAlign, HAlign::Center);
    // No fill chosen removes the fill.
    FormatChange noFill;
    // The fill is an optional within an optional. Unset outside means untouched; set outside but
    // empty inside means that the fill is removed, so such a change does not count as empty.
    noFill.fill = std::optional<std::uint32_t>{};
    applyChange(f, noFill);
    EXPECT_FALSE(f.fill.has_value());
    EXPECT_TRUE(FormatChange{}.empty());
    EXPECT_FALSE(noFill.empty());
}

// The steps applied through the workbook to B2:C3 (and a bold A1 beside it).
TEST(FormatCells, AnOutlineDrawsOnlyTheBlocksOuterSides) {
    using B = BorderStyle;
    const CellRange block{2, 2, 3, 3};
    struct Case {
        const char* what;
        bool outline;
        bool italic;
        // Left, top, right, bottom of B2, C2, B3, C3.
        std::array<std::array<B, 4>, 4> sides;
    };
    const std::array<B, 4> all{B::Thick, B::Thick, B::Thick, B::Thick};
    const Case cases[] = {
        {"outline", true, false,
         {{{B::Thick, B::Thick, B::None, B::None},
           {B::None, B::Thick, B::Thick, B::None},
           {B::Thick, B::None, B::None, B::Thick},
           {B::None, B::None, B::Thick, B::Thick}}}},
        {"outline with italic over the whole block", true, true,
         {{{B::Thick, B::Thick, B::None, B::None},
           {B::None, B::Thick, B::Thick, B::None},
           {B::Thick, B::None, B::None, B::Thick},
           {B::None, B::None, B::Thick, B::Thick}}}},
        {"every side of every cell", false, false, {{all, all, all, all}}},
    };
    // The order must match the rows of sides in the cases: B2, C2, B3, C3.
    const CellPos cells[] = {{2, 2}, {2, 3}, {3, 2}, {3, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Workbook book;
        // Bold is set over the block and the cells around it beforehand, so the checks below show
        // that border steps keep the formats they do not name.
        ASSERT_TRUE(book.applyFormat(0, CellRange{1, 1, 3, 3}, [](CellFormat& f) { f.bold = true; }).ok());
        FormatChange change;
        change.outline = k.outline;
        for (auto& b : change.borders) b = B::Thick;
        if (k.italic) change.italic = true;
        // An outline cannot be one change for the whole block, as its cells need different sides.
        // formatSteps gives ranges, each with its own change, to be applied one after another: B2
        // ends with left and top only, C3 with right and bottom, while italic reaches all four
        // cells.
        for (const auto& [range, step] : formatSteps(change, block))
            ASSERT_TRUE(book.applyFormat(0, range, [&step](CellFormat& f) { applyChange(f, step); }).ok());
        for (int i = 0; i < 4; ++i) {
            const CellFormat& f = book.cellFormat(0, cells[i].row, cells[i].col);
            EXPECT_EQ(f.borders, k.sides[static_cast<std::size_t>(i)]) << cells[i].row << "," << cells[i].col;
            EXPECT_TRUE(f.bold);
            EXPECT_EQ(f.italic, k.italic);
        }
        // A1 touches the block only at its corner and must get neither a border nor italics from
        // the steps.
        EXPECT_EQ(book.cellFormat(0, 1, 1).borders, (std::array<B, 4>{})) << "outside the block";
        EXPECT_FALSE(book.cellFormat(0, 1, 1).italic);
    }
}

// Options: what the dialog shows, and what it takes back; a zoom the zoom box
// refuses gives its message and 100 while the check boxes are still taken.
TEST(Options, ViewSettingsAndTheZoomRule) {
    Workbook book;
    // The zoom is set away from 100 so that the text shown must come from the workbook; it is
    // given as a bare number without a percent sign.
    book.ViewScale = 75;
    const ViewOptions shown = viewOptionsOf(book);
    EXPECT_TRUE(shown.gridlines);
    EXPECT_TRUE(shown.headings);
    EXPECT_EQ(shown.zoom, "75");
    struct Case {
        ViewOptions answer;
        int scale;
        bool refused;
    };
    // 11 and 399 are the last accepted values, 10 and 400 the first refused ones. Some refused
    // cases also switch a check box off, which proves that the boxes are taken even when the zoom
    // is not.
    const Case cases[] = {
        {{false, true, "150"}, 150, false},
        {{true, false, "11"}, 11, false},
        {{true, true, "399"}, 399, false},
        {{false, false, "10"}, 100, true},
        {{true, true, "400"}, 100, true},
        {{false, true, "abc"}, 100, true},
        {{true, true, ""}, 100, true},
    };
    for (const Case& c : cases) {
        Workbook b;
        // Starting from 75 tells a reset to 100 apart from a zoom that is merely left alone after
        // a refusal.
        b.ViewScale = 75;
        const std::string message = applyViewOptions(b, c.answer);
        EXPECT_EQ(b.ViewScale, c.scale) << c.answer.zoom;
        EXPECT_EQ(message.empty(), !c.refused) << c.answer.zoom;
        EXPECT_EQ(b.ShowGridlines, c.answer.gridlines) << c.answer.zoom;
        EXPECT_EQ(b.ShowHeadings, c.answer.headings) << c.answer.zoom;
        EXPECT_FALSE(b.changed()) << "a view setting is no change to the workbook";
    }
}

}  // namespace
}  // namespace sheet_dialogs
