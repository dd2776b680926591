// The formula evaluator's cost, run by hand: recalculating a sheet of 10,000
// rows, five formulas a row, that call the functions of the table (a sample
// deviation and a COUNTIF over a window of 20 rows, an exact VLOOKUP into a
// table of 100 rows, IF, ISNUMBER, ROUND and NORMSDIST, and LEN, UPPER, LEFT
// and "&" on a text) against the same sheet whose 50,000 formulas are all
// SUMs of the same window; and the recalculation of 16,384 running totals
// and of 100,000 simple formulas, whole and after one entry, and the open of
// a workbook file holding them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/sheet/workbook.h"
#include "common/sheet/workbook_file.h"

namespace {

using zb::sheet::Workbook;

constexpr int kRows = 10000;

// Column A the numbers 1..10,000, B the texts "item <n>", H1:I100 a table of
// keys and names.
void fillData(Workbook& book) {
    for (int row = 1; row <= kRows; ++row) {
        (void)book.setNumber(0, row, 1, row);
        (void)book.setText(0, row, 2, "item " + std::to_string(row));
    }
    for (int row = 1; row <= 100; ++row) {
        (void)book.setNumber(0, row, 8, row);
        (void)book.setText(0, row, 9, "name " + std::to_string(row));
    }
}

void fillFunctions(Workbook& book) {
    fillData(book);
    for (int row = 1; row <= kRows; ++row) {
        const std::string r = std::to_string(row), window = "A" + r + ":A" + std::to_string(row + 19);
        (void)book.enterText(0, row, 3, "=STDEV(" + window + ")");
        (void)book.enterText(0, row, 4, "=VLOOKUP(MOD(A" + r + ",100)+1,$H$1:$I$100,2,FALSE)");
        (void)book.enterText(0, row, 5, "=IF(ISNUMBER(A" + r + "),ROUND(NORMSDIST(A" + r + "/10000),4),0)");
        (void)book.enterText(0, row, 6, "=COUNTIF(" + window + ",\">\"&A" + r + ")");
        (void)book.enterText(0, row, 7, "=LEN(B" + r + ")&UPPER(LEFT(B" + r + ",2))");
    }
}

void fillSums(Workbook& book) {
    fillData(book);
    for (int row = 1; row <= kRows; ++row) {
        const std::string window = "A" + std::to_string(row) + ":A" + std::to_string(row + 19);
        for (int col = 3; col <= 7; ++col)
            (void)book.enterText(0, row, col, "=SUM(" + window + ")");
    }
}

void BM_RecalcFunctions(benchmark::State& state) {
    Workbook book;
    fillFunctions(book);
    for (auto _ : state) {
        book.recalc();
        benchmark::DoNotOptimize(book.sheet(0).value(kRows, 7));
    }
}

void BM_RecalcSums(benchmark::State& state) {
    Workbook book;
    fillSums(book);
    for (auto _ : state) {
        book.recalc();
        benchmark::DoNotOptimize(book.sheet(0).value(kRows, 7));
    }
}

// Running totals down a whole sheet: A the numbers 1..16,384, B(k) =
// SUM($A$1:A(k)). Another spreadsheet program recalculates them in 0.69 s.
void fillRunningTotals(Workbook& book) {
    for (int row = 1; row <= zb::sheet::kSheetRows; ++row) {
        (void)book.setNumber(0, row, 1, row);
        (void)book.enterText(0, row, 2, "=SUM($A$1:A" + std::to_string(row) + ")");
    }
}

// 100,000 simple formulas: A the numbers 1..16,384, B..H (and the first
// rows of I) each =A(k)*<column>+1.
constexpr int kSimpleFormulas = 100000;
void fillSimpleFormulas(Workbook& book) {
    for (int row = 1; row <= zb::sheet::kSheetRows; ++row)
        (void)book.setNumber(0, row, 1, row);
    for (int n = 0; n < kSimpleFormulas; ++n) {
        const int row = n % zb::sheet::kSheetRows + 1, col = n / zb::sheet::kSheetRows + 2;
        (void)book.enterText(0, row, col, "=A" + std::to_string(row) + "*" + std::to_string(col) + "+1");
    }
}

// Every formula evaluated again (as after opening the workbook): the graph
// of dependencies made again and every formula evaluated. The change that
// makes every formula count (a sheet inserted and deleted again, which
// passes over the formulas once) is left out of the time.
template <void (*Fill)(Workbook&)>
void BM_FullRecalc(benchmark::State& state) {
    Workbook book;
    Fill(book);
    book.recalc();
    for (auto _ : state) {
        state.PauseTiming();
        (void)book.insertSheets(1, 1);
        (void)book.deleteSheets(1, 1);
        state.ResumeTiming();
        book.recalc();
        benchmark::DoNotOptimize(book.sheet(0).value(zb::sheet::kSheetRows, 2));
    }
}

// One number typed into A at the middle row, then the recalculation the
// window runs after each entry: half of the running totals read it, six of
// the simple formulas do.
template <void (*Fill)(Workbook&)>
void BM_OneEntry(benchmark::State& state) {
    Workbook book;
    Fill(book);
    book.recalc();
    double typed = 0;
    for (auto _ : state) {
        (void)book.setNumber(0, zb::sheet::kSheetRows / 2, 1, ++typed);
        book.recalc();
        benchmark::DoNotOptimize(book.sheet(0).value(zb::sheet::kSheetRows, 2));
    }
}

// The workbook written once as .xlsx, then read (and recalculated) again and
// again, as the window opens it.
template <void (*Fill)(Workbook&)>
void BM_Open(benchmark::State& state) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("formula_bench_" + std::to_string(::getpid()) + ".xlsx");
    {
        Workbook book;
        Fill(book);
        book.recalc();
        if (!zb::sheet::writeWorkbookFile(book, file).ok()) {
            state.SkipWithError("the workbook could not be written");
            return;
        }
    }
    for (auto _ : state) {
        const zb::sheet::LoadedWorkbook loaded = zb::sheet::readWorkbookFile(file);
        if (!loaded.book) state.SkipWithError(loaded.error.c_str());
        benchmark::DoNotOptimize(loaded.book);
    }
    std::filesystem::remove(file);
}

}  // namespace

BENCHMARK(BM_RecalcFunctions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalcSums)->Unit(benchmark::kMillisecond);
// Against another spreadsheet program: running totals of 16,384 rows in
// 0.69 s; the aim is a full recalculation within twice its time and an
// entry under 50 ms.
BENCHMARK(BM_FullRecalc<fillRunningTotals>)
    ->Name("BM_FullRecalc/RunningTotals16384")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneEntry<fillRunningTotals>)
    ->Name("BM_OneEntry/RunningTotals16384")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRecalc<fillSimpleFormulas>)
    ->Name("BM_FullRecalc/SimpleFormulas100000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneEntry<fillSimpleFormulas>)
    ->Name("BM_OneEntry/SimpleFormulas100000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<fillSimpleFormulas>)->Name("BM_Open/SimpleFormulas100000")->Unit(benchmark::kMillisecond);
