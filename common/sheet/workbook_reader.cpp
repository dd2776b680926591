// Reading .xlsx, .ods and .csv workbooks with liborcus; see workbook_file.h.
//
// liborcus parses the file and calls the import interfaces (import_*.h),
// which fill a Workbook: a factory of sheets, shared strings, styles (fonts,
// fills, borders, number formats, cell formats), formulas with their cached
// results, column and row properties, the sheet view (frozen panes, active
// sheet), defined names (the print areas and titles among them) and a
// reference resolver of ours for the ranges those names hold. The readers of
// each type (xlsx_reader.cpp, ods_reader.cpp, csv_reader.cpp) add what the
// import leaves out; this file finds a file's type and hands it to its reader.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/zip_archive.hpp>
#include <stdexcept>

#include "common/sheet/workbook_file.h"
#include "common/sheet/workbook_reading.h"
#include "common/sheet/zip_parts.h"

namespace zb::sheet {

namespace reading {

std::string elementsAtFault(std::string_view fault) {
    const auto element = [&](std::size_t from) -> std::pair<std::string, std::size_t> {
        const std::size_t open = fault.find('<', from), close = fault.find('>', open);
        if (open == std::string_view::npos || close == std::string_view::npos)
            return {{}, std::string_view::npos};
        std::string_view name = fault.substr(open + 1, close - open - 1);
        if (const std::size_t colon = name.find(':'); colon != std::string_view::npos)
            name.remove_prefix(colon + 1);
        return {std::string(name), close};
    };
    const auto [expected, after] = element(0);
    if (after == std::string_view::npos || fault.find("expected") == std::string_view::npos)
        return std::string(fault);
    const auto [found, end] = element(after);
    if (end == std::string_view::npos) return std::string(fault);
    return "an element inside a <" + found + "> that belongs inside a <" + expected + ">";
}

void addUnreadNames(Workbook& book, const Factory& factory) {
    if (factory.unreadNames().empty()) return;
    std::string names;
    for (const std::string& name : factory.unreadNames())
        names += (names.empty() ? "" : ", ") + name;
    book.partsNotWritten.push_back("names over cells past the sheet or otherwise unreadable here (" + names +
                                   ")");
}

void addNotice(LoadedWorkbook& loaded, const std::string& line) {
    if (line.empty()) return;
    loaded.notice += (loaded.notice.empty() ? "" : "\n") + line;
}

}  // namespace reading

namespace {

using namespace reading;

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("the file cannot be opened");
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("the file cannot be read");
    return data;
}

bool hasExtension(const std::filesystem::path& file, const char* ext) {
    return upperCase(file.extension().string()) == upperCase(ext);
}

// Reads a workbook, its formulas recalculated or with the results its file
// stores.
LoadedWorkbook readWorkbook(const std::filesystem::path& file, bool recalculate) {
    LoadedWorkbook loaded;
    try {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) throw std::runtime_error("the file does not exist");
        std::string data = readAll(file);
        const std::vector<std::string> parts = checkZipParts(data);
        const unsigned char* blob = reinterpret_cast<const unsigned char*>(data.data());
        auto book = std::make_unique<Workbook>();
        // A macro-enabled workbook is read as a plain one; its macros are
        // named before a save, which does not write them.
        const bool macros = !parts.empty() && asPlainWorkbook(data);
        if (macros) blob = reinterpret_cast<const unsigned char*>(data.data());
        if (orcus::orcus_xlsx::detect(blob, data.size())) {
            readXlsx(std::move(data), parts, *book, loaded);
            if (macros) {
                if (std::any_of(parts.begin(), parts.end(), [](const std::string& name) {
                        return name.find("vbaProject") != std::string::npos;
                    }))
                    book->partsNotWritten.emplace_back("macros");
                loaded.fileType = kFileTypeXlsm;
            }
        } else if (orcus::orcus_ods::detect(blob, data.size())) {
            readOds(std::move(data), *book, loaded);
        } else if (hasExtension(file, ".csv")) {
            readCsv(std::move(data), *book, loaded);
        } else {
            throw std::runtime_error("the file is no workbook this program reads (.xlsx, .ods or .csv)");
        }
        if (recalculate) book->recalc();
        book->setChanged(false);
        loaded.book = std::move(book);
    } catch (const orcus::zip_error& e) {
        loaded.book.reset();
        loaded.charts.clear();
        loaded.fileType = 0;
        loaded.error = std::string("the file is damaged (") + e.what() + ")";
    } catch (const std::exception& e) {
        loaded.book.reset();
        loaded.charts.clear();
        loaded.fileType = 0;
        loaded.error = e.what();
    }
    return loaded;
}

}  // namespace

LoadedWorkbook readWorkbookFile(const std::filesystem::path& file) {
    removeSaveLeftovers(file);
    return readWorkbook(file, true);
}

LoadedWorkbook readWorkbookFileAsStored(const std::filesystem::path& file) {
    return readWorkbook(file, false);
}

}  // namespace zb::sheet
