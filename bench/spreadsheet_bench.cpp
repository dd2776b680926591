// The spreadsheet window's costs, run by hand:
//   a) Recalc of 1,000 live links against 1,001 showings of the same results
//      tables alone (a refresh shows each link's table once and the first
//      table again): the links should add at most a fifth (1.2x).
//   b) Saving and reading a workbook of 100,000 cells against libxlsxwriter
//      writing the same cells and liborcus parsing them into a sink that
//      keeps nothing: our workbook should cost at most twice as much (2x).
//   c) A column of 100,000 numbers shown by one number format code, as the
//      sheet shows a column: the code is read once, then applied per cell.
// The results tables come from a short run of the Hi-Lo game with seven
// seats, as in results_tables_bench.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <span>

#include "app/results/logic/results_table_catalogue.h"
#include "app/results/logic/show_results_table.h"
#include "app/tools/logic/live_links.h"
#include "common/run/chunk_harvest.h"
#include "common/sheet/cell_format.h"
#include "common/sheet/workbook_file.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- links

struct PlayedRun {
    zb::ResultsBlock block;
    zb::SetupPair pair = zbfix::countingGame(7);
    zb::SettingsRecord settings;

    // The setup is written, simulated and harvested before pair is touched again, so the changes
    // to pair.sim below reach the drawing of the tables and not the finished run.
    PlayedRun() {
        zbfix::FixtureFolder folder("spreadsheet_bench");
        folder.writeSetup("Seven Counters", pair);
        auto engine = folder.startRun("Seven Counters", 5);
        engine->DoSimM();
        zb::RunHarvest(zb::EngineBuild::Full, pair).add(*engine, block);
        pair.sim.SimulatorType = 1;
        pair.sim.RoundsPerHour = 100;
        // Seats count from 1 in this array; element 0 keeps whatever countingGame gave it.
        for (int s = 1; s <= 7; ++s)
            pair.sim.SeatUnitSize[static_cast<std::size_t>(s)] = 10;
    }

    // Each call overwrites the table number in the shared settings but starts from a fresh window
    // state, so no seat or caption is carried over from the showing before.
    zb::results::ResultsTableView draw(int table, int seat) {
        settings.ResultsTableNumber = static_cast<std::int16_t>(table);
        zb::results::TableWindowState window;
        window.curPlayer = seat;
        // A table number the catalogue does not know leaves chartName at its default.
        if (const auto* info = zb::results::findResultsTable(table))
            window.chartName = std::string(info->title);
        return zb::results::ShowResultsTable({block, pair.sim, pair.seat, settings, {}}, window, {}, {});
    }
};

// The static is built on the first call, so the game is simulated once and both link benchmarks
// draw from the same block. They make that call before their timed loops, which keeps the
// simulation out of the figures.
PlayedRun& playedRun() {
    static PlayedRun run;
    return run;
}

// The results window as the links see it: each showing draws the table of
// the current number and seat, as the window does.
class DrawingResults : public zb::tools::ResultsLinkSource {
public:
    // Holds only a reference, so the run must outlive this object; the static in playedRun does.
    explicit DrawingResults(PlayedRun& run) : run_(run) {}
    bool ResultsWindowOpen() const override { return true; }
    int tableNumber() const override { return table_; }
    // Only records the number, as setSeatIndex does with the seat. The cells, rows() and cols() go
    // on describing the previous drawing until ShowResultsTable is called, so set both first, then
    // show, then read.
    void setTableNumber(int table) override { table_ = table; }
    int seatIndex() const override { return seat_; }
    void setSeatIndex(int index) override { seat_ = index; }
    int LastResultsGrid() const override { return 0; }
    int currentRow(zb::tools::ResultsGrid) const override { return row_; }
    int currentColumn(zb::tools::ResultsGrid) const override { return col_; }
    std::string currentText(zb::tools::ResultsGrid grid) const override { return cellText(grid, row_, col_); }
    // Reads from the last drawing. G1 means the main grid, and another grid means the summary;
    // where the table has no summary, the main grid answers for it too.
    std::string cellText(zb::tools::ResultsGrid grid, int row, int col) const override {
        const zb::grid::GridDescription& g =
            grid == zb::tools::ResultsGrid::G1 || !shown_.summary ? shown_.grid : *shown_.summary;
        // pointAt accepts a position unchecked, so one that lies outside the chosen grid is caught
        // here and reads as an empty text.
        if (row < 0 || col < 0 || row >= g.rows() || col >= g.cols()) return {};
        return g.text(row, col);
    }
    void ShowResultsTable() override { shown_ = run_.draw(table_, seat_); }
    void pointAt(int row, int col) {
        row_ = row;
        col_ = col;
    }
    // Measures the main grid, even for a table that also has a summary.
    int rows() const { return shown_.grid.rows(); }
    int cols() const { return shown_.grid.cols(); }

private:
    PlayedRun& run_;
    int table_ = 1;
    int seat_ = 0;
    int row_ = 0;
    int col_ = 0;
    zb::results::ResultsTableView shown_;
};

// The tables other than table 0, in the catalogue's order.
std::vector<int> linkedTables() {
    std::vector<int> tables;
    // Table 0 is left out, so the list can be cycled through by index. The caller takes a
    // remainder by its size, which needs at least one table here.
    for (const auto& t : zb::results::resultsTables())
        if (t.number != 0) tables.push_back(t.number);
    return tables;
}

// 1,000 links, each from another table, seat and grid cell, into cells
// down the first columns of a worksheet.
struct LinkedWorkbook {
    zb::sheet::Workbook book;
    zb::tools::LinkTable links;
    std::vector<std::pair<int, int>> showings;  // (table, seat) in the order a refresh shows them

    // For each link the source is set to a table and seat, drawn, and pointed at a cell, and the
    // target cell is selected, all before the paste. A paste made earlier would meet the previous
    // link's drawing or position.
    explicit LinkedWorkbook(DrawingResults& results) {
        const std::vector<int> tables = linkedTables();
        for (int i = 0; i < 1000; ++i) {
            const int table = tables[static_cast<std::size_t>(i) % tables.size()];
            // Seat indexes run from 0 to 6 and start over: link 8 uses seat 1.
            const int seat = i % 7;
            results.setTableNumber(table);
            results.setSeatIndex(seat);
            results.ShowResultsTable();
            // Row 0 and column 0 are skipped. With 5 rows, link 9 points at row 1 + 9 % 4 = 2. The
            // max keeps the remainder from dividing by zero on a grid of one row or column; the
            // position is then 1, outside the grid, and reads as empty.
            results.pointAt(1 + i % std::max(1, results.rows() - 1), 1 + i % std::max(1, results.cols() - 1));
            // The links fill 200 rows of a column before moving to the next: link 0 goes to row 1,
            // column 1, and link 999 to row 200, column 5.
            book.activeSheet().selection = {{1 + i % 200, 1 + i / 200},
                                            {zb::sheet::CellRange::single(1 + i % 200, 1 + i / 200)}};
            (void)links.PasteLinkFromResults(book, &results);
            showings.emplace_back(table, seat);
        }
        // The source is left on the first table and seat 0, the same pair that closes the list as
        // its 1,001st entry.
        results.setTableNumber(tables.front());
        results.setSeatIndex(0);
        showings.emplace_back(tables.front(), 0);
    }
};

// Pasting the links happens outside the timed loop; only the refresh is measured, on the same
// workbook each time.
void BM_RecalcOf1000Links(benchmark::State& state) {
    DrawingResults results(playedRun());
    LinkedWorkbook linked(results);
    for (auto _ : state)
        linked.links.UpdateSS(linked.book, &results);
    // The results of the pastes are discarded above, so this counter is where a link that was not
    // made would show.
    state.counters["links"] = linked.links.liveLinks();
}

// Builds the whole linked workbook only to get the same list of showings, then replays it without
// touching links or cells. The difference from the recalculation is therefore the cost of the
// links themselves.
void BM_1001ShowingsAlone(benchmark::State& state) {
    DrawingResults results(playedRun());
    LinkedWorkbook linked(results);
    for (auto _ : state) {
        for (const auto& [table, seat] : linked.showings) {
            results.setTableNumber(table);
            results.setSeatIndex(seat);
            results.ShowResultsTable();
        }
    }
    state.counters["showings"] = static_cast<double>(linked.showings.size());
}

// ---------------------------------------------------------------- files

constexpr int kRows = 1000;
constexpr int kCols = 100;  // 100,000 cells: every tenth column texts, the rest numbers

// True for columns 1, 11, 21 and so on to 91, which makes 10,000 text cells and 90,000 numbers.
bool isTextColumn(int col) {
    return col % 10 == 1;
}
// Dividing by 8.0 keeps the fraction that an integer division would drop: row 3, column 2 gives
// 3.75 + 0.25 = 4. The values are multiples of 1/8, which a double holds exactly.
double numberAt(int row, int col) {
    return row * 1.25 + col / 8.0;
}
// Row 2, column 1 gives "Seat 4 row 2". The ten text columns of a row yield seven different texts,
// so the sheet has 7,000 distinct strings in 10,000 text cells and some of them repeat.
std::string textAt(int row, int col) {
    return "Seat " + std::to_string(1 + (row + col) % 7) + " row " + std::to_string(row);
}

// The process id keeps two runs at the same time out of each other's files. Creating a folder that
// exists is no error, so each benchmark can call this for itself.
fs::path benchFolder() {
    const fs::path folder =
        fs::temp_directory_path() / ("zb_spreadsheet_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

// Filled once, on first use, and handed out as const, so the benchmarks that save or read it all
// work from the same cells.
const zb::sheet::Workbook& bigWorkbook() {
    static zb::sheet::Workbook* book = [] {
        auto* b = new zb::sheet::Workbook;
        for (int row = 1; row <= kRows; ++row)
            for (int col = 1; col <= kCols; ++col) {
                if (isTextColumn(col))
                    (void)b->setText(0, row, col, textAt(row, col));
                else
                    (void)b->setNumber(0, row, col, numberAt(row, col));
            }
        return b;
    }();
    return *book;
}

void BM_SaveWorkbook(benchmark::State& state) {
    const zb::sheet::Workbook& book = bigWorkbook();
    const fs::path file = benchFolder() / "ours.xlsx";
    for (auto _ : state)
        if (!zb::sheet::writeWorkbookFile(book, file).ok())
            state.SkipWithError("the workbook was not written");
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
}

// libxlsxwriter writing the same cells straight from their values.
void BM_SaveLibraryAlone(benchmark::State& state) {
    const fs::path file = benchFolder() / "library.xlsx";
    for (auto _ : state) {
        // A new workbook is needed in each pass because workbook_close both writes the file and
        // frees the workbook.
        lxw_workbook* wb = workbook_new(file.c_str());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Sheet1");
        for (int row = 1; row <= kRows; ++row)
            for (int col = 1; col <= kCols; ++col) {
                // The library counts rows and columns from 0, hence the subtraction of 1. The
                // values are computed inside the timed loop, so their cost is part of this figure.
                if (isTextColumn(col))
                    worksheet_write_string(ws, row - 1, static_cast<lxw_col_t>(col - 1),
                                           textAt(row, col).c_str(), nullptr);
                else
                    worksheet_write_number(ws, row - 1, static_cast<lxw_col_t>(col - 1), numberAt(row, col),
                                           nullptr);
            }
        if (workbook_close(wb) != LXW_NO_ERROR) state.SkipWithError("the library did not write the file");
    }
}

// The file is written before the loop, so only reading is timed, including the release of each
// loaded workbook at the end of its pass.
void BM_ReadWorkbook(benchmark::State& state) {
    const fs::path file = benchFolder() / "read.xlsx";
    (void)zb::sheet::writeWorkbookFile(bigWorkbook(), file);
    std::size_t cells = 0;
    for (auto _ : state) {
        const auto loaded = zb::sheet::readWorkbookFile(file);
        if (!loaded.book)
            state.SkipWithError("the workbook was not read");
        else
            cells = loaded.book->sheet(0).cellCount();
    }
    state.counters["cells"] = static_cast<double>(cells);
}

// A sink for liborcus that keeps the strings and counts the cells: the
// parsing alone.
namespace iface = orcus::spreadsheet::iface;
namespace ss = orcus::spreadsheet;

// The setters that carry a value only count it, and formats are ignored, so hardly anything but
// the parser's own work is left to measure.
class SinkSheet : public iface::import_sheet {
public:
    std::size_t cells = 0;
    void set_auto(ss::row_t, ss::col_t, std::string_view) override { ++cells; }
    void set_string(ss::row_t, ss::col_t, ss::string_id_t) override { ++cells; }
    void set_value(ss::row_t, ss::col_t, double) override { ++cells; }
    void set_bool(ss::row_t, ss::col_t, bool) override { ++cells; }
    void set_date_time(ss::row_t, ss::col_t, int, int, int, int, int, double) override { ++cells; }
    void set_format(ss::row_t, ss::col_t, std::size_t) override {}
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, std::size_t) override {}
    void fill_down_cells(ss::row_t, ss::col_t, ss::row_t) override {}
    ss::range_size_t get_sheet_size() const override { return {1048576, 16384}; }
};

class SinkStrings : public iface::import_shared_strings {
public:
    std::vector<std::string> strings;
    // The index returned is the string's id, counted from 0: the third string gets 2.
    std::size_t append(std::string_view s) override {
        strings.emplace_back(s);
        return strings.size() - 1;
    }
    // Does not look for an equal string, so a repeated one gets a new index.
    std::size_t add(std::string_view s) override { return append(s); }
    void set_segment_font(std::size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                                ss::color_elem_t) override {}
    void append_segment(std::string_view) override {}
    // The segments' text is dropped, but the string must still take one index, or the ids of all
    // strings after it would shift.
    std::size_t commit_segments() override { return append(""); }
};

// The addresses the parser asks to resolve ("B7").
class SinkResolver : public iface::import_reference_resolver {
public:
    ss::src_address_t resolve_address(std::string_view address) override {
        int col = 0;
        std::size_t i = 0;
        // Letters are digits of base 26 that run from 1 to 26: "B" is 2 and "AA" is 1 * 26 + 1 =
        // 27. Only capitals are taken.
        while (i < address.size() && address[i] >= 'A' && address[i] <= 'Z')
            col = col * 26 + (address[i++] - 'A' + 1);
        int row = 0;
        while (i < address.size())
            row = row * 10 + (address[i++] - '0');
        // The result counts from 0, so "B7" becomes row 6, column 1, on sheet 0.
        return {0, row - 1, col - 1};
    }
    ss::src_range_t resolve_range(std::string_view range) override {
        const auto a = resolve_address(range);
        return {a, a};
    }
};

class SinkFactory : public iface::import_factory {
public:
    SinkStrings strings;
    SinkResolver resolver;
    // Held by pointer because append_sheet hands out raw addresses, which must stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<SinkSheet>> sheets;
    iface::import_shared_strings* get_shared_strings() override { return &strings; }
    iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override {
        return &resolver;
    }
    iface::import_sheet* append_sheet(ss::sheet_t, std::string_view) override {
        sheets.push_back(std::make_unique<SinkSheet>());
        return sheets.back().get();
    }
    iface::import_sheet* get_sheet(std::string_view) override {
        return sheets.empty() ? nullptr : sheets[0].get();
    }
    // The sign is tested before the index is cast to an unsigned type; an index out of range gives
    // null.
    iface::import_sheet* get_sheet(ss::sheet_t index) override {
        return index >= 0 && index < static_cast<ss::sheet_t>(sheets.size())
                   ? sheets[static_cast<std::size_t>(index)].get()
                   : nullptr;
    }
    void finalize() override {}
};

// Writes the file again under the name BM_ReadWorkbook uses, so this benchmark can also run on its
// own and both read the same cells from our writer.
void BM_ReadLibraryAlone(benchmark::State& state) {
    const fs::path file = benchFolder() / "read.xlsx";
    (void)zb::sheet::writeWorkbookFile(bigWorkbook(), file);
    std::size_t cells = 0;
    for (auto _ : state) {
        // The file read into memory as our reader reads it.
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first iterator keep the line from being parsed as a
        // function declaration.
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A new factory for each pass keeps the count to one reading. It is declared before the
        // filter, which holds its address, and so is destroyed after it.
        SinkFactory factory;
        orcus::orcus_xlsx filter(&factory);
        filter.read_stream(data);
        cells = factory.sheets.empty() ? 0 : factory.sheets[0]->cells;
    }
    state.counters["cells"] = static_cast<double>(cells);
}

// ---------------------------------------------------------------- number formats

void BM_FormatColumn(benchmark::State& state, const char* code) {
    zb::sheet::CellFormat format;
    format.numberFormat = code;
    std::vector<double> values(100000);
    // The values rise from 45000 to about 46370 with changing fractions, so the date code has a
    // time of day to show. None is negative, so the money code's second section is not reached.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = 45000 + static_cast<double>(i) * 0.0137;
    for (auto _ : state) {
        // Adding up the lengths gives each text a use, so the compiler cannot drop the formatting.
        std::size_t length = 0;
        for (double v : values)
            length += zb::sheet::displayText(zb::sheet::Value::num(v), format).size();
        benchmark::DoNotOptimize(length);
    }
    // Counts cells, not passes, so the rate reported is per cell formatted.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

}  // namespace

BENCHMARK(BM_RecalcOf1000Links)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_1001ShowingsAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWorkbook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLibraryAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWorkbook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLibraryAlone)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FormatColumn, money, "#,##0.00;[Red]-#,##0.00")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FormatColumn, date_time, "yyyy-mm-dd hh:mm:ss")->Unit(benchmark::kMillisecond);
