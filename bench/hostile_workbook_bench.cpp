// Hostile workbooks and pastes, run by hand: each should be refused at once
// (well under a second, a few MB), not read or unpacked cell by cell.
//   a) a 1 KB .ods whose directory claims a 4 GB part, as .ods and renamed
//      .xlsx (before: 41.9 s and 57.1 s, 4.2 GB);
//   b) a 1 KB .ods of a cell repeated 2,000,000,000 times (before: 12.8 s);
//   c) a 20 MB clipboard of tabs pasted (before: 18.6 s and 1.08 GB);
//   d) a 1 KB .ods whose number style asks for 2,000,000,000 decimals
//      (before: 19 s and 2 GB, then "std::bad_alloc"), or 1,000,000,000
//      integer digits (16 s and 2.9 GB);
//   e) an .ods of a cell's text in 200,000 nested text:span (before: 78 s).
// The largest resident size of the process so far is given as "peak MB".
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/sheet/workbook.h"
#include "common/sheet/workbook_file.h"

namespace {

namespace fs = std::filesystem;

fs::path benchFolder() {
    const fs::path folder = fs::temp_directory_path() / ("zb_hostile_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

double peakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void refuse(benchmark::State& state, const fs::path& file) {
    for (auto _ : state) {
        const auto loaded = zb::sheet::readWorkbookFile(file);
        if (loaded.book) state.SkipWithError("the workbook was read");
    }
    state.counters["peak MB"] = peakMegabytes();
}

void BM_Declares4GB(benchmark::State& state) {
    const fs::path file = benchFolder() / (state.range(0) == 0 ? "declares-4GB.ods" : "declares-4GB.xlsx");
    fs::copy_file(fs::path(ZB_DAMAGED_WORKBOOKS) / "declares-4GB.ods", file,
                  fs::copy_options::overwrite_existing);
    refuse(state, file);
}

void BM_OdsCellRepeated2e9(benchmark::State& state) {
    const fs::path file = benchFolder() / "repeated.ods";
    const std::string mimetype = "application/vnd.oasis.opendocument.spreadsheet";
    const std::string content =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
        R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" office:version="1.2">)"
        R"(<office:body><office:spreadsheet><table:table table:name="Data"><table:table-row>)"
        R"(<table:table-cell office:value-type="float" office:value="1" table:number-columns-repeated="2000000000"/>)"
        R"(</table:table-row></table:table></office:spreadsheet></office:body></office:document-content>)";
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        state.SkipWithError("the file could not be made");
        return;
    }
    zip_file_add(archive, "mimetype", zip_source_buffer(archive, mimetype.data(), mimetype.size(), 0), 0);
    zip_file_add(archive, "content.xml", zip_source_buffer(archive, content.data(), content.size(), 0), 0);
    zip_close(archive);
    refuse(state, file);
}

// An .ods of one sheet whose content part holds `styles` and `cells`.
void refuseOds(benchmark::State& state, const std::string& name, const std::string& styles,
               const std::string& cells) {
    const fs::path file = benchFolder() / name;
    const std::string mimetype = "application/vnd.oasis.opendocument.spreadsheet";
    const std::string content =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
        R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
        R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
        R"(xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" )"
        R"(xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" office:version="1.2">)"
        R"(<office:automatic-styles>)" +
        styles +
        R"(<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>)"
        R"(</office:automatic-styles><office:body><office:spreadsheet><table:table table:name="Data">)" +
        cells + R"(</table:table></office:spreadsheet></office:body></office:document-content>)";
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        state.SkipWithError("the file could not be made");
        return;
    }
    zip_file_add(archive, "mimetype", zip_source_buffer(archive, mimetype.data(), mimetype.size(), 0), 0);
    zip_file_add(archive, "content.xml", zip_source_buffer(archive, content.data(), content.size(), 0), 0);
    zip_close(archive);
    std::string refusal;
    for (auto _ : state)
        refusal = zb::sheet::readWorkbookFile(file).error;
    state.SetLabel(refusal.empty() ? "read" : refusal);
    state.counters["peak MB"] = peakMegabytes();
}

const char* const kStyledCell =
    R"(<table:table-row><table:table-cell table:style-name="ce1" office:value-type="float" )"
    R"(office:value="1.5"><text:p>1.5</text:p></table:table-cell></table:table-row>)";

void BM_OdsStyleOf2e9Decimals(benchmark::State& state) {
    refuseOds(state, "decimals.ods",
              R"(<number:number-style style:name="N1"><number:number number:decimal-places="2000000000" )"
              R"(number:min-integer-digits="1"/></number:number-style>)",
              kStyledCell);
}

void BM_OdsStyleOf1e9IntegerDigits(benchmark::State& state) {
    refuseOds(state, "integers.ods",
              R"(<number:number-style style:name="N1"><number:number number:decimal-places="2" )"
              R"(number:min-integer-digits="1000000000"/></number:number-style>)",
              kStyledCell);
}

void BM_OdsTextOf200000NestedSpans(benchmark::State& state) {
    constexpr int kSpans = 200000;
    std::string text;
    for (int i = 0; i < kSpans; ++i)
        text += "<text:span>";
    text += "x";
    for (int i = 0; i < kSpans; ++i)
        text += "</text:span>";
    refuseOds(state, "spans.ods",
              R"(<number:number-style style:name="N1"><number:number number:decimal-places="2"/>)"
              R"(</number:number-style>)",
              R"(<table:table-row><table:table-cell office:value-type="string"><text:p>)" + text +
                  R"(</text:p></table:table-cell></table:table-row>)");
}

void BM_PasteOf20MBOfTabs(benchmark::State& state) {
    const std::string clipboard = "1\t" + std::string(20 * 1024 * 1024, '\t');
    zb::sheet::Workbook book;
    for (auto _ : state) {
        if (book.pasteText(0, {1, 1}, clipboard).ok()) state.SkipWithError("the paste was taken");
    }
    state.counters["peak MB"] = peakMegabytes();
}

}  // namespace

BENCHMARK(BM_Declares4GB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OdsCellRepeated2e9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteOf20MBOfTabs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OdsStyleOf2e9Decimals)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OdsStyleOf1e9IntegerDigits)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OdsTextOf200000NestedSpans)->Unit(benchmark::kMillisecond)->Iterations(1);
