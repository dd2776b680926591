// Cell and range addresses of a workbook file, as liborcus asks them to be
// resolved, and the .ods form of them.
#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <orcus/exception.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/sheet/formula_lexer.h"
#include "common/sheet/import_limits.h"
#include "common/sheet/workbook.h"

namespace zb::sheet::reading {

namespace iface = orcus::spreadsheet::iface;
namespace ss = orcus::spreadsheet;

// A cell or range address of an .ods file ("$Data.$A$1:.$B$4") in the A1
// form ("Data!$A$1:$B$4").
std::string odsRangeToA1(std::string_view range);

// The print area of an .ods sheet's print ranges ("Data.A1:Data.B4", more
// than one separated by blanks): the first, the one a sheet prints here.
std::optional<CellRange> odsPrintArea(std::string_view ranges);

// Cell and range addresses in the A1 form, with or without a sheet.
// An .ods file writes them in its own form ("$Data.$A$1", "$Data.$A$1:.$B$4"),
// read as that form's references are.
class ReferenceResolver : public iface::import_reference_resolver {
public:
    ReferenceResolver(const Workbook& book, bool ods) : book_(book), ods_(ods) {}

    ss::src_address_t resolve_address(std::string_view address) override;

    ss::src_range_t resolve_range(std::string_view written) override;

private:
    // A cell address's column (1 for A) and row as written, when the text is
    // one to three letters and a number ("XFD3", "A16385").
    struct WrittenAddress {
        long column = 0;
        long row = 0;
    };
    static std::optional<WrittenAddress> writtenAddress(std::string_view text);

    // A block "[sheet!]A1:B2" with a corner past the sheet's last row or
    // column, its corners moved onto the sheet's edge; nothing for any other
    // text.
    static std::optional<std::string> clampedToSheet(std::string_view range);

    // What is wrong with a text given as a cell's address, in words for the
    // user: a row 0 ("B0"), or no address at all.
    static std::string addressFault(std::string_view text);

    // Column letters and a row number past the last row ("A16385").
    static bool pastLastRowAddress(std::string_view text) {
        const auto address = writtenAddress(text);
        return address && address->row > kSheetRows;
    }

    // Column letters past IV and a row number ("IW1", "XFD3").
    static bool pastLastColumnAddress(std::string_view text) {
        const auto address = writtenAddress(text);
        return address && address->column > kSheetColumns;
    }

    const Workbook& book_;
    bool ods_;
};

}  // namespace zb::sheet::reading
