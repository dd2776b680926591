// What the readers of the three file types share: the words of a fault a
// zipped file's parts hold, the notices and unread names a read hands on, and
// the readers themselves, each filling a workbook from a file's bytes.
#pragma once

#include <optional>
#include <orcus/exception.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/sheet/import_factory.h"
#include "common/sheet/workbook.h"
#include "common/sheet/workbook_file.h"
#include "common/sheet/xlsx_extras.h"

namespace zb::sheet::reading {

// The elements of a structure fault of liborcus ("element <s3:row> expected,
// but <s3:sheetData> encountered.": the parent an element belongs in, and the
// one it stands in), without their namespaces' prefixes: "an element inside
// a <sheetData> that belongs inside a <row>"; the fault as given when it is
// worded otherwise.
std::string elementsAtFault(std::string_view fault);

// Reads a zipped workbook through `filter`; an XML fault liborcus meets is
// refused in words that name the part, or the sheet, at fault.
template <class Filter>
void readParts(Filter& filter, const std::string& data, const Factory& factory) {
    try {
        filter.read_stream(data);
    } catch (const orcus::general_error& e) {
        if (const auto part = firstMalformedPart(data))
            throw std::runtime_error(
                part->declaresEntities
                    ? "the file declares XML entities (<!ENTITY>) in its part \"" + part->name +
                          "\", which this program does not read: a "
                          "declared entity can stand for text of any length, and spreadsheet programs "
                          "write none"
                    : "the file is damaged: its part \"" + part->name + "\" is not well-formed XML");
        if (!dynamic_cast<const orcus::xml_structure_error*>(&e))
            throw std::runtime_error(std::string("the file is damaged (") + e.what() + ")");
        std::string where = factory.sheetBeingRead().empty()
                                ? std::string("a part of it")
                                : "the part of its sheet \"" + factory.sheetBeingRead() + "\"";
        throw std::runtime_error("the file is damaged: " + where +
                                 " is not laid out as the format lays it out (" + elementsAtFault(e.what()) +
                                 ")");
    }
}

// The file's names that could not be read, named in the question before a
// save, which would drop them.
void addUnreadNames(Workbook& book, const Factory& factory);

// A line more for the window to say once the workbook is open.
void addNotice(LoadedWorkbook& loaded, const std::string& line);

// A date as OpenDocument writes it ("2024-02-29", "2024-02-29T12:30:00"),
// as a day number counted from `originDay`.
std::optional<double> odsDate(const std::string& text, double originDay);

// The readers of each type: the file's bytes (the names of its parts for a
// zipped one) into `book`, with what the window says in `loaded`.
void readXlsx(std::string data, const std::vector<std::string>& parts, Workbook& book,
              LoadedWorkbook& loaded);
void readOds(std::string data, Workbook& book, LoadedWorkbook& loaded);
void readCsv(std::string data, Workbook& book, LoadedWorkbook& loaded);

}  // namespace zb::sheet::reading
