// The styles of a workbook file as liborcus passes them on (fonts, fills,
// borders, cell protection, number formats, cell formats and cell styles),
// made into the workbook's cell formats.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <orcus/spreadsheet/import_interface.hpp>
#include <string>
#include <vector>

#include "common/sheet/cell_format.h"
#include "common/sheet/xlsx_extras.h"

namespace zb::sheet::reading {

namespace iface = orcus::spreadsheet::iface;
namespace ss = orcus::spreadsheet;

// Formats cells may name by number without the file listing them.
const std::map<std::size_t, std::string>& builtinNumberFormats();

class Styles : public iface::import_styles {
public:
    explicit Styles(FormatTable& table) : table_(table) {}

    // What the file holds beyond the import interface (.xlsx only).
    void setExtras(const XlsxExtras* extras) { extras_ = extras; }

    // The workbook format of a cell format of the file.
    // Asked once the whole file is read: the styles of a file may follow
    // its cells.
    std::uint32_t formatOf(std::size_t xf);

    // The file's first font is the workbook's default font (.xlsx files);
    // taken before any cell's format is made.
    void takeDefaultFont() {
        if (!extras_ || fonts_.empty() || fonts_[0].name.empty() || fonts_[0].size <= 0) return;
        table_.setDefaultFont(fonts_[0].name, fonts_[0].size);
    }

    // fonts
    void set_font_count(std::size_t) override {}
    void set_font_bold(bool b) override { font_.bold = b; }
    void set_font_italic(bool b) override { font_.italic = b; }
    void set_font_name(std::string_view s) override { font_.name = std::string(s); }
    void set_font_size(double point) override { font_.size = static_cast<int>(std::lround(point * 20)); }
    void set_font_underline(ss::underline_t e) override { font_.underline = e != ss::underline_t::none; }
    void set_font_underline_width(ss::underline_width_t) override {}
    void set_font_underline_mode(ss::underline_mode_t) override {}
    void set_font_underline_type(ss::underline_type_t e) override {
        if (e != ss::underline_type_t::none) font_.underline = true;
    }
    void set_font_underline_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                                  ss::color_elem_t) override {}
    void set_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    void set_strikethrough_style(ss::strikethrough_style_t) override {}
    void set_strikethrough_type(ss::strikethrough_type_t) override {}
    void set_strikethrough_width(ss::strikethrough_width_t) override {}
    void set_strikethrough_text(ss::strikethrough_text_t) override {}
    std::size_t commit_font() override;

    // fills
    void set_fill_count(std::size_t) override {}
    void set_fill_pattern_type(ss::fill_pattern_t fp) override {
        fill_.solid = fp == ss::fill_pattern_t::solid;
    }
    void set_fill_fg_color(ss::color_elem_t, ss::color_elem_t r, ss::color_elem_t g,
                           ss::color_elem_t b) override {
        fill_.colour = (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }
    void set_fill_bg_color(ss::color_elem_t, ss::color_elem_t r, ss::color_elem_t g,
                           ss::color_elem_t b) override {
        if (!fill_.colour) fill_.colour = (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }
    std::size_t commit_fill() override;

    // borders
    void set_border_count(std::size_t) override {}
    void set_border_style(ss::border_direction_t dir, ss::border_style_t style) override;
    void set_border_color(ss::border_direction_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                          ss::color_elem_t) override {}
    void set_border_width(ss::border_direction_t, double, orcus::length_unit_t) override {}
    std::size_t commit_border() override;

    // cell protection
    void set_cell_hidden(bool) override {}
    void set_cell_locked(bool b) override { locked_ = b; }
    void set_cell_print_content(bool) override {}
    void set_cell_formula_hidden(bool) override {}
    std::size_t commit_cell_protection() override;

    // number formats: a format is known by its identifier where the file
    // gives one, else by its place in the list
    void set_number_format_count(std::size_t) override {}
    void set_number_format_identifier(std::size_t id) override { numberId_ = id; }
    void set_number_format_code(std::string_view s) override { numberCode_ = std::string(s); }
    std::size_t commit_number_format() override;

    // cell formats
    void set_cell_xf_count(std::size_t) override {}
    void set_cell_style_xf_count(std::size_t) override {}
    void set_dxf_count(std::size_t) override {}
    void set_xf_font(std::size_t index) override { xf_.font = index; }
    void set_xf_fill(std::size_t index) override { xf_.fill = index; }
    void set_xf_border(std::size_t index) override { xf_.border = index; }
    void set_xf_protection(std::size_t index) override { xf_.protection = index; }
    void set_xf_number_format(std::size_t index) override { xf_.numberFormat = index; }
    void set_xf_style_xf(std::size_t) override {}
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(ss::hor_alignment_t align) override;
    void set_xf_vertical_alignment(ss::ver_alignment_t) override {}
    std::size_t commit_cell_xf() override;
    std::size_t commit_cell_style_xf() override;
    std::size_t commit_dxf() override {
        xf_ = {};
        return dxfs_++;
    }

    // Cell styles: a cell of an OpenDocument file names its style by the
    // number committing the style gave, counted apart from the cell formats.
    void set_cell_style_count(std::size_t) override {}
    void set_cell_style_name(std::string_view) override {}
    void set_cell_style_xf(std::size_t index) override { styleXf_ = index; }
    void set_cell_style_builtin(std::size_t) override {}
    void set_cell_style_parent_name(std::string_view) override {}
    std::size_t commit_cell_style() override;

private:
    static constexpr std::size_t kListedFormats = 100000;
    static constexpr std::size_t kStyleBase = std::size_t{1} << 24;

    struct Font {
        std::string name = "Calibri";
        int size = 220;
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };
    struct Fill {
        bool solid = false;
        std::optional<std::uint32_t> colour;
    };
    struct Xf {
        std::size_t font = 0;
        std::size_t fill = 0;
        std::size_t border = 0;
        std::optional<std::size_t> protection;
        std::size_t numberFormat = 0;
        HAlign align = HAlign::General;
    };

    CellFormat toFormat(const Xf& xf) const;

    FormatTable& table_;
    const XlsxExtras* extras_ = nullptr;
    Font font_;
    std::vector<Font> fonts_;
    Fill fill_;
    std::vector<Fill> fills_;
    std::array<BorderStyle, 4> border_{};
    std::vector<std::array<BorderStyle, 4>> borders_;
    bool locked_ = true;
    std::vector<bool> protections_;
    std::optional<std::size_t> numberId_;
    std::string numberCode_;
    std::size_t listed_ = 0;
    std::map<std::size_t, std::string> numberFormats_;
    Xf xf_;
    std::vector<Xf> xfs_;
    std::vector<Xf> styleXfs_;
    std::size_t dxfs_ = 0;
    std::size_t styleXf_ = 0;
    std::vector<std::size_t> cellStyles_;
    std::map<std::size_t, std::uint32_t> interned_;
};

}  // namespace zb::sheet::reading
