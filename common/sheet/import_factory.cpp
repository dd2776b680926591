// The factory of sheets liborcus fills a workbook through; see import_factory.h.
#include "common/sheet/import_factory.h"

namespace zb::sheet::reading {

iface::import_sheet* Factory::append_sheet(ss::sheet_t index, std::string_view name) {
    int sheet = 0;
    if (sheets_.empty()) {
        // The workbook's first sheet takes the file's first sheet's name.
        if (validSheetName(std::string(name))) book_.sheet(0).setName(std::string(name));
    } else {
        sheet = book_.appendSheet(std::string(name));
    }
    // A name longer than a sheet's name may be (other programs' sheets
    // take longer ones) is kept while the file is read, so that the
    // formulas naming it find it, and shortened once it is read.
    const std::string wanted(name);
    const bool onlyTooLong = textLength(wanted) > kLongestSheetName &&
                             wanted.find_first_of(":\\/?*[]") == std::string::npos &&
                             wanted.front() != '\'' && wanted.back() != '\'';
    if (onlyTooLong && book_.sheetIndex(wanted) < 0) {
        book_.sheet(sheet).setName(wanted);
        longNames_.push_back(sheet);
    }
    sheets_.push_back(std::make_unique<SheetImport>(book_, sheet, strings_, styles_, settings_.originDay,
                                                    escapedTexts_, ods_, unreadNames_));
    (void)index;
    return sheets_.back().get();
}

iface::import_sheet* Factory::get_sheet(std::string_view name) {
    sheetBeingRead_ = std::string(name);
    const int index = book_.sheetIndex(name);
    return index >= 0 && index < static_cast<int>(sheets_.size())
               ? sheets_[static_cast<std::size_t>(index)].get()
               : nullptr;
}

iface::import_sheet* Factory::get_sheet(ss::sheet_t index) {
    return index >= 0 && index < static_cast<ss::sheet_t>(sheets_.size())
               ? sheets_[static_cast<std::size_t>(index)].get()
               : nullptr;
}

void Factory::finalize() {
    styles_.takeDefaultFont();
    for (auto& sheet : sheets_)
        sheet->applyFormats();
}

std::string Factory::lostFormulasNotice() const {
    for (const auto& sheet : sheets_)
        if (sheet->formulaLost())
            return "The file holds cells of a shared formula without the cell that writes the formula (" +
                   *sheet->formulaLost() +
                   " and others like it): they are read as the values stored with them.";
    return {};
}

std::string Factory::shortenLongSheetNames() {
    std::string notice;
    for (const int sheet : longNames_) {
        const std::string wanted = book_.sheet(sheet).name();
        // A name may not end with an apostrophe; it starts with none.
        const auto cut = [&](std::size_t count) {
            std::string part = firstCharacters(wanted, count);
            while (part.back() == '\'')
                part.pop_back();
            return part;
        };
        std::string shortened = cut(kLongestSheetName);
        for (int n = 1; book_.sheetIndex(shortened) >= 0; ++n) {
            const std::string suffix = "-" + std::to_string(n);
            shortened = cut(kLongestSheetName - suffix.size()) + suffix;
        }
        if (!book_.renameSheet(sheet, shortened).ok()) continue;
        notice += std::string(notice.empty() ? "" : "\n") + "The sheet \"" + wanted +
                  "\" has a name longer than 31 characters: it is named \"" + shortened +
                  "\" here, and the formulas that read it follow.";
    }
    return notice;
}
}  // namespace zb::sheet::reading
