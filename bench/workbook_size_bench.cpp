// Workbook files at size, run by hand: the open and the save of two .xlsx
// workbooks written by our writer into a temporary folder,
//   a) 100,000 simple formulas (A the numbers 1..16,384, B..H and the first
//      rows of I each =A(k)*<column>+1), and
//   b) a full sheet of numbers, 16,384 rows by 256 columns, each the square
//      root of its cell's place (numbers of every significant digit, as a
//      run's figures are).
// Each benchmark times its step in this process and, once, measures the
// memory the step takes in a process of its own (forked, so that what one
// step leaves in the allocator does not hide what the next takes): the peak
// resident memory above what the process held before the step, and for an
// open the memory the open workbook keeps. Counters, in megabytes and in
// bytes per stored cell:
//   peak_MB, peak_B/cell   the step's peak (an open: the read; a save: the
//                          write and the read-back that checks it)
//   held_MB, held_B/cell   the workbook open (an open only)
//   open+save_peak_MB      the peak of an open followed by a save of it
// and, c), a row inserted at the top of (b) less its last row: its time and
// peak (the cells move where they are kept).
// Another spreadsheet program, for comparison (one core, its load of the
// same files): 424 ms for (a); 248 MB and 22.1 s to open and save (b).
// The aim: an open within 1.5 times its load, and under 100 bytes a
// numeric cell.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/sheet/workbook.h"
#include "common/sheet/workbook_file.h"

namespace {

namespace fs = std::filesystem;
using zb::sheet::Workbook;

// ---------------------------------------------------------------- memory

// A line of /proc/self/status ("VmRSS", "VmHWM") in bytes.
double statusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string wanted = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(wanted, 0) == 0) return std::stod(line.substr(wanted.size())) * 1024;
    return 0;
}

// Sets the peak resident memory back to what the process holds now.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Footprint {
    double peak = 0;      // bytes above the start, at the highest
    double held = 0;      // bytes above the start, at the end
    double bothPeak = 0;  // an open and a save: the save's peak above the start of the open
    bool ok = false;
};

// Runs `step` in a child process and measures it there, the memory this
// process holds free handed back first. The step returns whether it
// succeeded.
template <class Step>
Footprint measuredApart(Step step) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child < 0) return {};
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::malloc_trim(0);
        Footprint measured;
        measured.ok = step(measured);
        const auto written = ::write(pipeEnds[1], &measured, sizeof measured);
        ::_exit(written == static_cast<ssize_t>(sizeof measured) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    Footprint measured;
    const auto read = ::read(pipeEnds[0], &measured, sizeof measured);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (read != static_cast<ssize_t>(sizeof measured)) return {};
    return measured;
}

// ---------------------------------------------------------------- workbooks

constexpr int kSimpleFormulas = 100000;

void fillFormulas(Workbook& book) {
    for (int row = 1; row <= zb::sheet::kSheetRows; ++row)
        (void)book.setNumber(0, row, 1, row);
    for (int n = 0; n < kSimpleFormulas; ++n) {
        const int row = n % zb::sheet::kSheetRows + 1, col = n / zb::sheet::kSheetRows + 2;
        (void)book.enterText(0, row, col, "=A" + std::to_string(row) + "*" + std::to_string(col) + "+1");
    }
    book.recalc();
}

void fillNumbers(Workbook& book) {
    for (int row = 1; row <= zb::sheet::kSheetRows; ++row)
        for (int col = 1; col <= zb::sheet::kSheetColumns; ++col)
            book.putValue(0, row, col,
                          zb::sheet::Value::num(std::sqrt((row - 1) * zb::sheet::kSheetColumns + col)));
}

// Made once and kept to the end (its removal at exit reads it).
const fs::path& benchFolder() {
    static const fs::path* folder = [] {
        auto* f =
            new fs::path(fs::temp_directory_path() / ("workbook_size_bench_" + std::to_string(::getpid())));
        fs::create_directories(*f);
        return f;
    }();
    return *folder;
}

// The workbook's file, written once (in a process of its own, so that this
// one starts every step from the same small heap).
template <void (*Fill)(Workbook&)>
const fs::path& workbookFile(const char* name) {
    static const fs::path file = [name] {
        const fs::path f = benchFolder() / name;
        (void)measuredApart([&](Footprint&) {
            Workbook book;
            Fill(book);
            return zb::sheet::writeWorkbookFile(book, f).ok();
        });
        return f;
    }();
    return file;
}

const fs::path& formulasFile() {
    return workbookFile<fillFormulas>("formulas.xlsx");
}
const fs::path& numbersFile() {
    return workbookFile<fillNumbers>("numbers.xlsx");
}

void setCounters(benchmark::State& state, const Footprint& f, std::size_t cells, bool open) {
    if (!f.ok) {
        state.SkipWithError("the memory could not be measured");
        return;
    }
    constexpr double kMB = 1024.0 * 1024.0;
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["peak_MB"] = f.peak / kMB;
    state.counters["peak_B/cell"] = f.peak / static_cast<double>(cells);
    if (open) {
        state.counters["held_MB"] = f.held / kMB;
        state.counters["held_B/cell"] = f.held / static_cast<double>(cells);
        state.counters["open+save_peak_MB"] = f.bothPeak / kMB;
    }
}

// ---------------------------------------------------------------- steps

// The memory first, then the time: the timed opens leave memory free in
// this process that the measured one would take without asking for more.
template <const fs::path& (*File)()>
void BM_OpenWorkbook(benchmark::State& state) {
    const fs::path& file = File();
    if (!fs::exists(file)) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    const fs::path saved = benchFolder() / ("saved_" + file.filename().string());
    std::size_t cells = 0;
    const Footprint f = measuredApart([&](Footprint& m) {
        resetPeak();
        const double start = statusBytes("VmRSS");
        const zb::sheet::LoadedWorkbook loaded = zb::sheet::readWorkbookFile(file);
        m.peak = statusBytes("VmHWM") - start;
        m.held = statusBytes("VmRSS") - start;
        if (!loaded.book) return false;
        const bool written = zb::sheet::writeWorkbookFile(*loaded.book, saved).ok();
        m.bothPeak = statusBytes("VmHWM") - start;
        return written;
    });
    fs::remove(saved);
    for (auto _ : state) {
        const zb::sheet::LoadedWorkbook loaded = zb::sheet::readWorkbookFile(file);
        if (!loaded.book) {
            state.SkipWithError(loaded.error.c_str());
            return;
        }
        cells = loaded.book->sheet(0).cellCount();
        benchmark::DoNotOptimize(loaded.book);
    }
    setCounters(state, f, cells, true);
}

template <const fs::path& (*File)()>
void BM_SaveWorkbook(benchmark::State& state) {
    const fs::path& file = File();
    const zb::sheet::LoadedWorkbook loaded = zb::sheet::readWorkbookFile(file);
    if (!loaded.book) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    const fs::path saved = benchFolder() / ("saved_" + file.filename().string());
    const Footprint f = measuredApart([&](Footprint& m) {
        resetPeak();
        const double start = statusBytes("VmRSS");
        const bool written = zb::sheet::writeWorkbookFile(*loaded.book, saved).ok();
        m.peak = statusBytes("VmHWM") - start;
        return written;
    });
    for (auto _ : state)
        if (!zb::sheet::writeWorkbookFile(*loaded.book, saved).ok()) {
            state.SkipWithError("the workbook was not written");
            return;
        }
    fs::remove(saved);
    setCounters(state, f, loaded.book->sheet(0).cellCount(), false);
}

// A row inserted at the top of a sheet of numbers full but for its last
// row: the time, and the peak above the workbook held.
void BM_InsertRowIntoAFullSheet(benchmark::State& state) {
    Workbook book;
    for (int row = 1; row < zb::sheet::kSheetRows; ++row)
        for (int col = 1; col <= zb::sheet::kSheetColumns; ++col)
            book.putValue(0, row, col, zb::sheet::Value::num(row + col / 1000.0));
    const zb::sheet::CellRange firstRow{1, 1, 1, zb::sheet::kSheetColumns};
    const Footprint f = measuredApart([&](Footprint& m) {
        resetPeak();
        const double start = statusBytes("VmRSS");
        const bool inserted = book.insertCells(0, firstRow, zb::sheet::ShiftKind::Rows).ok();
        m.peak = statusBytes("VmHWM") - start;
        return inserted;
    });
    for (auto _ : state)
        if (!book.insertCells(0, firstRow, zb::sheet::ShiftKind::Rows).ok()) {
            state.SkipWithError("the row was not inserted");
            return;
        }
    setCounters(state, f, book.sheet(0).cellCount(), false);
}

// The folder and its files go when the program ends.
struct FolderRemoval {
    ~FolderRemoval() {
        std::error_code ec;
        fs::remove_all(benchFolder(), ec);
    }
} removeFolderAtExit;

}  // namespace

BENCHMARK(BM_OpenWorkbook<formulasFile>)->Name("BM_Open/Formulas100000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWorkbook<formulasFile>)->Name("BM_Save/Formulas100000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWorkbook<numbersFile>)
    ->Name("BM_Open/FullSheetOfNumbers")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_SaveWorkbook<numbersFile>)
    ->Name("BM_Save/FullSheetOfNumbers")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_InsertRowIntoAFullSheet)
    ->Name("BM_InsertRow/FullSheetOfNumbers")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
