// The spreadsheet's array shapes, run by hand: the open of a workbook file
// (read and recalculated, as the window opens it), whose formulas are
//   a) the distinct count SUMPRODUCT(1/COUNTIF(A1:An,A1:An)) over n numbers
//      (n = 4,000 and 16,384; half of them distinct). Another spreadsheet
//      program opens such a file in 2.7 s and 24.4 s, whole process; the aim
//      is within 1.5 times that (4.1 s and 36.6 s);
//   b) 43 SUMPRODUCTs over the whole sheet (16,384 rows), of the shapes
//      users write: conditions multiplied by a column, functions of one value
//      over a column (LEN, LEFT, MONTH, ABS, ROUND), a count of distinct
//      texts. The other program opens it in 7.9 s; the aim is within 1.5
//      times that (11.9 s).
// The files are written once by this program's own writer, with the results
// as it computes them, and then opened again and again.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "common/sheet/workbook.h"
#include "common/sheet/workbook_file.h"

namespace {

namespace fs = std::filesystem;
using zb::sheet::kSheetRows;
using zb::sheet::Workbook;

fs::path benchFolder() {
    const fs::path folder = fs::temp_directory_path() / ("zb_arrays_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

void save(Workbook& book, const fs::path& file) {
    book.recalc();
    if (!zb::sheet::writeWorkbookFile(book, file).ok()) std::abort();
}

void open(benchmark::State& state, const fs::path& file) {
    for (auto _ : state) {
        const auto loaded = zb::sheet::readWorkbookFile(file);
        if (!loaded.book) state.SkipWithError(loaded.error.c_str());
        benchmark::DoNotOptimize(loaded.book);
    }
}

// n numbers, n / 2 of them distinct, in A1:An, and the distinct count in C1.
void BM_OpenDistinctCount(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const fs::path file = benchFolder() / ("distinct_" + std::to_string(count) + ".xlsx");
    Workbook book;
    std::mt19937 random(7);
    for (int row = 1; row <= count; ++row)
        (void)book.setNumber(0, row, 1,
                             1000 + static_cast<double>(random() % static_cast<unsigned>(count / 2)));
    const std::string rows = "A1:A" + std::to_string(count);
    (void)book.enterText(0, 1, 3, "=SUMPRODUCT(1/COUNTIF(" + rows + "," + rows + "))");
    save(book, file);
    open(state, file);
}

// A whole sheet of sales: A a region, B a product, C an amount, D a date;
// 43 SUMPRODUCTs over whole columns in F.
void BM_OpenWholeSheetSumproducts(benchmark::State& state) {
    const fs::path file = benchFolder() / "sumproducts.xlsx";
    Workbook book;
    const char* regions[] = {"South", "North", "East", "West"};
    const char* products[] = {"Apple", "Kiwi", "Banana", "Fig", "Cherry", "Plum", "Mango"};
    std::mt19937 random(11);
    for (int row = 1; row <= kSheetRows; ++row) {
        (void)book.setText(0, row, 1, regions[random() % 4]);
        (void)book.setText(0, row, 2, products[random() % 7]);
        (void)book.setNumber(0, row, 3, static_cast<double>(random() % 1000) / 4);
        (void)book.setNumber(0, row, 4, 45292 + static_cast<double>(random() % 730));  // 2024 and 2025
    }
    const std::string a = "A1:A16384", b = "B1:B16384", c = "C1:C16384", d = "D1:D16384";
    std::vector<std::string> formulas;
    for (const char* region : regions) {
        formulas.push_back("SUMPRODUCT((" + a + "=\"" + region + "\")*" + c + ")");
        formulas.push_back("SUMPRODUCT(--(" + a + "=\"" + region + "\"),--(" + c + ">100))");
        formulas.push_back("SUMPRODUCT((" + a + "=\"" + region + "\")*(YEAR(" + d + ")=2024)," + c + ")");
    }
    for (int month = 1; month <= 12; ++month)
        formulas.push_back("SUMPRODUCT((MONTH(" + d + ")=" + std::to_string(month) + ")*" + c + ")");
    for (const char* product : products) {
        formulas.push_back("SUMPRODUCT(--(LEFT(" + b + ",1)=\"" + std::string(1, product[0]) + "\")," + c +
                           ")");
        formulas.push_back("SUMPRODUCT((" + b + "=\"" + product + "\")*ROUND(" + c + ",0))");
    }
    formulas.push_back("SUMPRODUCT(LEN(" + b + "))");
    formulas.push_back("SUMPRODUCT(ABS(" + c + "-100))");
    formulas.push_back("SUMPRODUCT(1/COUNTIF(" + b + "," + b + "))");
    formulas.push_back("SUMPRODUCT(" + c + "," + c + ")");
    formulas.push_back("SUMPRODUCT(INT(" + c + "/10))");
    if (formulas.size() != 43) std::abort();
    for (std::size_t i = 0; i < formulas.size(); ++i)
        (void)book.enterText(0, static_cast<int>(i) + 1, 6, "=" + formulas[i]);
    save(book, file);
    open(state, file);
}

}  // namespace

BENCHMARK(BM_OpenDistinctCount)->Arg(4000)->Arg(16384)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenWholeSheetSumproducts)->Unit(benchmark::kMillisecond)->Iterations(3);
