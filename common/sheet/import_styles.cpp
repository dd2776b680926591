// The styles of a workbook file made into the workbook's cell formats, and the
// number formats its cells may name by number; see import_styles.h.
#include "common/sheet/import_styles.h"

#include "common/sheet/number_pattern.h"

namespace zb::sheet::reading {

// Collects fonts, fills, borders, protections and number formats into lists, each commit storing
// the part being built and returning its place. Cell formats refer to those places, and formatOf
// resolves them into a CellFormat interned in the workbook's table. Every part must be committed
// before formatOf is first asked, since its answers are kept.
const std::map<std::size_t, std::string>& builtinNumberFormats() {
    return numberedFormats();
}

std::uint32_t Styles::formatOf(std::size_t xf) {
    const auto found = interned_.find(xf);
    if (found != interned_.end()) return found->second;
    // Stays 0 for a number that names neither a cell format nor a cell style.
    std::uint32_t index = 0;
    if (xf < xfs_.size()) {
        CellFormat f = toFormat(xfs_[xf]);
        // set_xf_horizontal_alignment never yields Across, so it comes from the extras, keyed by
        // the same cell format number.
        if (extras_ && extras_->acrossFormats.count(xf) != 0) f.hAlign = HAlign::Across;
        index = table_.intern(f);
    } else if (xf >= kStyleBase && xf - kStyleBase < cellStyles_.size()) {
        // Cell style numbers start at kStyleBase to keep them apart from cell formats: kStyleBase
        // + 2 reads cellStyles_[2], which in turn is a place in styleXfs_.
        const std::size_t styleXf = cellStyles_[xf - kStyleBase];
        if (styleXf < styleXfs_.size()) index = table_.intern(toFormat(styleXfs_[styleXf]));
    }
    interned_.emplace(xf, index);
    return index;
}

std::size_t Styles::commit_font() {
    fonts_.push_back(font_);
    // Back to the defaults, so that the next font does not inherit this one's settings.
    font_ = {};
    return fonts_.size() - 1;
}

std::size_t Styles::commit_fill() {
    fills_.push_back(fill_);
    fill_ = {};
    return fills_.size() - 1;
}

void Styles::set_border_style(ss::border_direction_t dir, ss::border_style_t style) {
    // Styles not listed below leave the side without a border; directions other than the four
    // sides are ignored.
    BorderStyle ours = BorderStyle::None;
    switch (style) {
        case ss::border_style_t::thin:
        case ss::border_style_t::hair:
        case ss::border_style_t::solid:
            ours = BorderStyle::Thin;
            break;
        case ss::border_style_t::medium:
        case ss::border_style_t::medium_dashed:
        case ss::border_style_t::medium_dash_dot:
        case ss::border_style_t::medium_dash_dot_dot:
            ours = BorderStyle::Medium;
            break;
        case ss::border_style_t::thick:
            ours = BorderStyle::Thick;
            break;
        case ss::border_style_t::dashed:
        case ss::border_style_t::dash_dot:
        case ss::border_style_t::dash_dot_dot:
        case ss::border_style_t::slant_dash_dot:
        case ss::border_style_t::fine_dashed:
            ours = BorderStyle::Dashed;
            break;
        case ss::border_style_t::dotted:
            ours = BorderStyle::Dotted;
            break;
        case ss::border_style_t::double_border:
        case ss::border_style_t::double_thin:
            ours = BorderStyle::Double;
            break;
        default:
            break;
    }
    switch (dir) {
        case ss::border_direction_t::left:
            border_[kLeft] = ours;
            break;
        case ss::border_direction_t::top:
            border_[kTop] = ours;
            break;
        case ss::border_direction_t::right:
            border_[kRight] = ours;
            break;
        case ss::border_direction_t::bottom:
            border_[kBottom] = ours;
            break;
        default:
            break;
    }
}

std::size_t Styles::commit_border() {
    borders_.push_back(border_);
    border_ = {};
    return borders_.size() - 1;
}

std::size_t Styles::commit_cell_protection() {
    protections_.push_back(locked_);
    // An entry that does not mention locking counts as locked.
    locked_ = true;
    return protections_.size() - 1;
}

std::size_t Styles::commit_number_format() {
    // Only formats without an identifier advance listed_: the first gets 100000, the next 100001.
    // A repeated identifier replaces the earlier code.
    const std::size_t id = numberId_ ? *numberId_ : kListedFormats + listed_++;
    numberFormats_[id] = numberCode_;
    numberId_.reset();
    numberCode_.clear();
    return id;
}

void Styles::set_xf_horizontal_alignment(ss::hor_alignment_t align) {
    switch (align) {
        case ss::hor_alignment_t::left:
            xf_.align = HAlign::Left;
            break;
        case ss::hor_alignment_t::center:
            xf_.align = HAlign::Center;
            break;
        case ss::hor_alignment_t::right:
            xf_.align = HAlign::Right;
            break;
        default:
            xf_.align = HAlign::General;
            break;
    }
}

std::size_t Styles::commit_cell_xf() {
    xfs_.push_back(xf_);
    // xf_ is shared by cell formats, style formats and dxfs, so each commit must clear it for the
    // next.
    xf_ = {};
    return xfs_.size() - 1;
}

std::size_t Styles::commit_cell_style_xf() {
    styleXfs_.push_back(xf_);
    xf_ = {};
    return styleXfs_.size() - 1;
}

std::size_t Styles::commit_cell_style() {
    cellStyles_.push_back(styleXf_);
    styleXf_ = 0;
    return kStyleBase + cellStyles_.size() - 1;
}

CellFormat Styles::toFormat(const Xf& xf) const {
    CellFormat f;
    // A place past the end of its list is skipped, leaving the CellFormat's own default for that
    // part.
    if (xf.font < fonts_.size()) {
        const Font& font = fonts_[xf.font];
        if (!font.name.empty()) f.fontName = font.name;
        // Sizes are in twentieths of a point: 10.5 points is stored as 210.
        if (font.size > 0) f.fontSize = font.size;
        f.bold = font.bold;
        f.italic = font.italic;
        f.underline = font.underline || (extras_ && extras_->underlinedFonts.count(xf.font) != 0);
    }
    // A solid fill without a colour becomes white; other patterns give no fill.
    if (xf.fill < fills_.size() && fills_[xf.fill].solid) f.fill = fills_[xf.fill].colour.value_or(0xFFFFFF);
    if (xf.border < borders_.size()) f.borders = borders_[xf.border];
    if (xf.protection && *xf.protection < protections_.size()) f.locked = protections_[*xf.protection];
    f.hAlign = xf.align;
    // The file's own code wins over a built-in one with the same number.
    const auto listed = numberFormats_.find(xf.numberFormat);
    if (listed != numberFormats_.end())
        f.numberFormat = listed->second;
    else if (const auto builtin = builtinNumberFormats().find(xf.numberFormat);
             builtin != builtinNumberFormats().end())
        f.numberFormat = builtin->second;
    // Any letter case of "General", and an empty code, become the one constant, so equal formats
    // do not differ by spelling.
    if (upperCase(f.numberFormat) == "GENERAL" || f.numberFormat.empty()) f.numberFormat = kGeneralFormat;
    return f;
}
}  // namespace zb::sheet::reading
