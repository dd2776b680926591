// The workbook liborcus fills as it reads a file: the factory of its sheets,
// strings, styles and names, and the settings of the whole file.
#pragma once

#include <memory>
#include <orcus/spreadsheet/import_interface.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "common/sheet/cell_text.h"
#include "common/sheet/import_limits.h"
#include "common/sheet/import_references.h"
#include "common/sheet/import_sheets.h"
#include "common/sheet/import_strings.h"
#include "common/sheet/import_styles.h"
#include "common/sheet/workbook.h"

namespace zb::sheet::reading {

namespace iface = orcus::spreadsheet::iface;
namespace ss = orcus::spreadsheet;

class GlobalSettings : public iface::import_global_settings {
public:
    explicit GlobalSettings(ss::formula_grammar_t grammar) : grammar_(grammar) {}
    void set_origin_date(int year, int month, int day) override {
        originDay = SheetImport::civilDay(year, month, day);
    }
    void set_default_formula_grammar(ss::formula_grammar_t grammar) override { grammar_ = grammar; }
    ss::formula_grammar_t get_default_formula_grammar() const override { return grammar_; }
    void set_character_set(orcus::character_set_t) override {}

    double originDay = SheetImport::civilDay(1899, 12, 30);

private:
    ss::formula_grammar_t grammar_;
};

class Factory : public iface::import_factory {
public:
    // `escapedTexts`: the file writes its texts with .xlsx escapes.
    Factory(Workbook& book, ss::formula_grammar_t grammar, bool escapedTexts)
        : book_(book),
          escapedTexts_(escapedTexts),
          ods_(grammar == ss::formula_grammar_t::ods),
          strings_(escapedTexts),
          styles_(book.formats()),
          resolver_(book, ods_),
          names_(book, 0, false, ods_, unreadNames_),
          settings_(grammar) {}

    iface::import_global_settings* get_global_settings() override { return &settings_; }
    iface::import_shared_strings* get_shared_strings() override { return &strings_; }
    iface::import_styles* get_styles() override { return &styles_; }
    iface::import_named_expression* get_named_expression() override { return &names_; }
    iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override {
        return &resolver_;
    }

    iface::import_sheet* append_sheet(ss::sheet_t index, std::string_view name) override;
    iface::import_sheet* get_sheet(std::string_view name) override;
    iface::import_sheet* get_sheet(ss::sheet_t index) override;
    void finalize() override;

    Styles& styles() { return styles_; }
    SharedStrings& strings() { return strings_; }
    bool anySheet() const { return !sheets_.empty(); }
    double originDay() const { return settings_.originDay; }
    // Marks the array formulas read, once the file's every part is read.
    void markArrayFormulas() {
        for (auto& sheet : sheets_)
            sheet->arrayFormulas().markBlocks();
    }

    // Says where cells of a shared formula came without the cell that
    // writes it.
    std::string lostFormulasNotice() const;

    // The names of the file that could not be read (over cells past the sheet).
    const std::vector<std::string>& unreadNames() const { return unreadNames_; }

    // The sheet whose part liborcus reads; empty before the first.
    const std::string& sheetBeingRead() const { return sheetBeingRead_; }

    // Shortens the names longer than a sheet's name may be as other
    // programs do when they save such a sheet in an .xlsx file: cut to 31
    // characters, or to fewer with "-1", "-2"... where another sheet has
    // that name; the references naming them follow. Says so, a line a sheet.
    std::string shortenLongSheetNames();

private:
    Workbook& book_;
    bool escapedTexts_;
    bool ods_;
    std::vector<std::string> unreadNames_;  // before the names that hold it
    SharedStrings strings_;
    Styles styles_;
    ReferenceResolver resolver_;
    NamedExpressions names_;
    GlobalSettings settings_;
    std::vector<std::unique_ptr<SheetImport>> sheets_;
    std::vector<int> longNames_;  // the sheets read under a name longer than a sheet's may be
    std::string sheetBeingRead_;
};

}  // namespace zb::sheet::reading
