// The shared strings of a workbook file as liborcus passes them on.
#pragma once

#include <orcus/spreadsheet/import_interface.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/sheet/xlsx_text.h"

namespace zb::sheet::reading {

namespace iface = orcus::spreadsheet::iface;
namespace ss = orcus::spreadsheet;

// The strings of the file's cells; an .xlsx file's with their escapes
// undone (xlsx_text.h).
class SharedStrings : public iface::import_shared_strings {
public:
    explicit SharedStrings(bool escaped) : escaped_(escaped) {}
    const std::string& at(std::size_t index) const;
    // The file's strings as read whole by us, which stand in for those of the
    // import at their places (xlsx_extras.h): the import's strings at those
    // places are not kept, so that a file's strings are held once. Set
    // before the import appends any.
    void setFileStrings(const std::vector<std::string>* strings) { file_ = strings; }
    std::size_t append(std::string_view s) override;
    std::size_t add(std::string_view s) override;
    void set_segment_font(std::size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                                ss::color_elem_t) override {}
    void append_segment(std::string_view s) override { segments_.append(s); }
    std::size_t commit_segments() override;

private:
    std::size_t fileCount() const { return file_ ? file_->size() : 0; }

    bool escaped_;
    std::size_t appended_ = 0;
    std::vector<std::string> strings_;  // the import's, from the place past the file's strings on
    std::unordered_map<std::string, std::size_t> index_;  // by the text as written
    std::string segments_;
    const std::vector<std::string>* file_ = nullptr;
};

}  // namespace zb::sheet::reading
