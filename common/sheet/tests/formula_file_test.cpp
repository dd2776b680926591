// Formulas in files: a workbook written by another writer (openpyxl, the
// fixture formulas.xlsx, see fixtures/make_formulas_fixture.py) opens with
// the results it stored, recalculates to the same results, and a save
// writes every formula and every result the evaluator did not compute back
// unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "common/sheet/tests/sheet_printers.h"
#include "common/sheet/workbook_file.h"
#include "common/testing/temp_folder.h"

namespace formula_file_cases {
namespace {

using namespace zb::sheet;
namespace fs = std::filesystem;

constexpr int kFormulas = 1;  // the sheet "Formulas": A the text, B the formula, C its result

// The formulas of functions and forms the evaluator does not compute.
const std::set<std::string> kNotComputed = {"GAMMALN(4)",
                                            "_xlfn.STDEV.S(Data!A1:A8)",
                                            "_xlfn.XLOOKUP(3,Data!D1:D4,Data!E1:E4)",
                                            "FORECAST(4,Data!F1:F4,Data!D1:D4)",
                                            "ISODD(3)",
                                            "ERROR.TYPE(#N/A)",
                                            "SUM(Data!A1:A8 Data!A2:A3)"};

bool sameResult(const Value& got, const Value& stored) {
    if (got.isNumber() && stored.isNumber())
        return std::fabs(got.number - stored.number) <= 1e-9 * std::max(1.0, std::fabs(stored.number));
    return got == stored;
}

TEST(FormulaFiles, AnotherWritersWorkbookKeepsEveryFormulaAndStoredResult) {
    const LoadedWorkbook loaded = readWorkbookFile(fs::path(ZB_TOOLS_FIXTURES) / "formulas.xlsx");
    ASSERT_TRUE(loaded.book) << loaded.error;
    const Workbook& book = *loaded.book;
    ASSERT_EQ(book.sheet(kFormulas).name(), "Formulas");
    int rows = 0, kept = 0;
    for (int row = 1; book.sheet(kFormulas).value(row, 1).isText(); ++row, ++rows) {
        const std::string text = book.sheet(kFormulas).value(row, 1).text;
        const CellView cell = book.sheet(kFormulas).cell(row, 2);
        ASSERT_NE(cell, nullptr) << text;
        EXPECT_EQ(cell->formula, text);
        const bool computed = !kNotComputed.count(text);
        EXPECT_EQ(cell->resultKept, !computed) << text;
        kept += cell->resultKept;
        // Recalculated on opening, or kept: the result the fixture stored.
        const Value stored = book.sheet(kFormulas).value(row, 3);
        if (!stored.isEmpty()) {
            EXPECT_TRUE(sameResult(cell->value, stored))
                << text << ": " << plainText(cell->value) << ", stored " << plainText(stored);
        }
    }
    EXPECT_EQ(rows, 85);
    EXPECT_EQ(kept, static_cast<int>(kNotComputed.size()));

    // Saved and read again: every formula and every result the same.
    zb::testing::TempFolder dir;
    ASSERT_TRUE(writeWorkbookFile(book, dir / "again.xlsx").ok());
    const LoadedWorkbook again = readWorkbookFile(dir / "again.xlsx");
    ASSERT_TRUE(again.book) << again.error;
    for (int row = 1; row <= rows; ++row) {
        const CellView before = book.sheet(kFormulas).cell(row, 2);
        const CellView after = again.book->sheet(kFormulas).cell(row, 2);
        ASSERT_NE(after, nullptr) << row;
        EXPECT_EQ(after->formula, before->formula);
        EXPECT_EQ(after->resultKept, before->resultKept) << before->formula;
        const bool volatileResult = book.sheet(kFormulas).value(row, 3).isEmpty();
        if (before->resultKept) {
            EXPECT_EQ(after->value, before->value) << before->formula;
        } else if (!volatileResult) {
            EXPECT_TRUE(sameResult(after->value, before->value)) << before->formula;
        }
    }
}

}  // namespace
}  // namespace formula_file_cases
