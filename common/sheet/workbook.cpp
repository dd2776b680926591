// A workbook: sheets, formats, names, cell changes and recalculation; see
// workbook.h. Moving cells is in workbook_moves.cpp.
#include "common/sheet/workbook.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/format/number_format.h"
#include "common/sheet/cell_text.h"
#include "common/sheet/formula_eval.h"
#include "common/sheet/formula_rewrite.h"

namespace zb::sheet {
namespace {

// How a sheet changed since the last recalculation, for the graph made again.
constexpr char kSheetUnchanged = 0;
constexpr char kFormulasRewritten = 1;  // in place, by a rewrite of references
constexpr char kCellsChanged = 2;       // cells put, erased or moved

bool validName(const std::string& name) {
    if (name.empty() || name.size() > 255) return false;
    const unsigned char first = static_cast<unsigned char>(name.front());
    if (!std::isalpha(first) && first != '_') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
    const std::string u = upperCase(name);
    return !parseCellAddress(name) && u != "TRUE" && u != "FALSE";
}

// An entry without the spaces typed around it.
std::string entryWithoutSpacesAround(std::string_view text) {
    const std::size_t a = text.find_first_not_of(' ');
    const std::size_t b = text.find_last_not_of(' ');
    return a == std::string_view::npos ? std::string() : std::string(text.substr(a, b - a + 1));
}

// The digits typed after the decimal point of a number ("-0.285" gives 3).
int typedDecimals(std::string_view number) {
    const std::size_t point = number.find('.');
    if (point == std::string_view::npos) return 0;
    int decimals = 0;
    for (std::size_t i = point + 1; i < number.size() && std::isdigit(static_cast<unsigned char>(number[i])); ++i)
        ++decimals;
    return decimals;
}

// "0", "0.0", "0.000": a number's digits as typed.
std::string decimalsPattern(int decimals) {
    return decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
}

}  // namespace

bool validSheetName(const std::string& name) {
    if (name.empty() || textLength(name) > kLongestSheetName) return false;
    // A control character (a tab, a line break) has no place in the name a
    // file's part gives a sheet, which other programs read as a space or
    // refuse the file for.
    const bool control = std::any_of(
        name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; });
    return !control && name.find_first_of(":\\/?*[]") == std::string::npos && name.front() != '\'' &&
           name.back() != '\'';
}

Workbook::Workbook() {
    sheets_.push_back(std::make_unique<Sheet>("Sheet1"));
}

void Workbook::setActiveSheet(int index) {
    if (index >= 0 && index < NumSheets()) active_ = index;
}

std::string Workbook::freeSheetName() const {
    for (int n = 1;; ++n) {
        const std::string name = "Sheet" + std::to_string(n);
        if (sheetIndex(name) < 0) return name;
    }
}

Status Workbook::insertSheets(int at, int count) {
    if (at < 0 || at > NumSheets() || count < 1 || NumSheets() + count > 256)
        return Status::failure("No sheet can be inserted there.");
    for (int i = 0; i < count; ++i)
        sheets_.insert(sheets_.begin() + at + i, std::make_unique<Sheet>(freeSheetName()));
    if (active_ >= at) active_ += count;
    changed_ = true;
    everythingChanged_ = true;  // the sheets' numbers moved
    return {};
}

int Workbook::appendSheet(const std::string& name) {
    const bool usable = validSheetName(name) && sheetIndex(name) < 0;
    sheets_.push_back(std::make_unique<Sheet>(usable ? name : freeSheetName()));
    return NumSheets() - 1;
}

Status Workbook::deleteSheets(int first, int count) {
    if (first < 0 || count < 1 || first + count > NumSheets()) return Status::failure("No such sheet.");
    if (count >= NumSheets()) return Status::failure("A workbook must keep at least one sheet.");
    std::vector<std::string> gone;
    for (int i = first; i < first + count; ++i)
        gone.push_back(upperCase(sheet(i).name()));
    auto isGone = [&](const std::string& name) {
        return std::find(gone.begin(), gone.end(), upperCase(name)) != gone.end();
    };
    rewriteAll(
        [&](const FormulaRef& ref, int formulaSheet) -> std::optional<FormulaRef> {
            if (ref.hasSheet ? isGone(ref.sheet) : (formulaSheet >= first && formulaSheet < first + count))
                return std::nullopt;
            return ref;
        },
        true);  // the formulas of the sheets deleted go with them
    sheets_.erase(sheets_.begin() + first, sheets_.begin() + first + count);
    if (active_ >= first + count)
        active_ -= count;
    else if (active_ >= first)
        active_ = std::min(first, NumSheets() - 1);
    changed_ = true;
    return {};
}

Status Workbook::renameSheet(int index, const std::string& name) {
    if (index < 0 || index >= NumSheets()) return Status::failure("No such sheet.");
    if (!validSheetName(name))
        return Status::failure(
            "A sheet name has 1 to 31 characters, none of them : \\ / ? * [ ] or a control character.");
    const int other = sheetIndex(name);
    if (other >= 0 && other != index) return Status::failure("Another sheet has that name.");
    const std::string old = upperCase(sheet(index).name());
    rewriteAll(
        [&](const FormulaRef& ref, int) -> std::optional<FormulaRef> {
            FormulaRef out = ref;
            if (ref.hasSheet && upperCase(ref.sheet) == old) out.sheet = name;
            return out;
        },
        true);
    sheet(index).setName(name);
    changed_ = true;
    return {};
}

const CellFormat& Workbook::cellFormat(int s, int row, int col) const {
    if (s < 0 || s >= NumSheets()) return formats_.at(0);
    return formats_.at(sheet(s).formatIndex(row, col));
}

std::string Workbook::cellText(int s, int row, int col) const {
    if (s < 0 || s >= NumSheets()) return {};
    return displayText(sheet(s).value(row, col), cellFormat(s, row, col), {}, dates1904 ? kDays1900To1904 : 0);
}

Status Workbook::defineName(const std::string& name, const std::string& refersTo, int sheet) {
    if (!validName(name)) return Status::failure("\"" + name + "\" cannot name cells.");
    if (sheet != -1) {
        if (Status st = checkSheet(sheet); !st) return st;
    }
    std::string formula = refersTo;
    if (!formula.empty() && formula.front() == '=') formula.erase(formula.begin());
    ParsedFormula parsed = parseFormula(formula);
    if (!parsed.expr)
        return Status::failure("The reference of \"" + name + "\" cannot be read: " + parsed.error + ".");
    if (sheet == -1)
        names_[upperCase(name)] = {{name, canonicalFormula(formula)}, parsed.expr};
    else
        this->sheet(sheet).localNames_[upperCase(name)] = {name, canonicalFormula(formula), parsed.expr};
    changed_ = true;
    everythingChanged_ = true;
    return {};
}

void Workbook::removeName(const std::string& name) {
    if (names_.erase(upperCase(name)) != 0) {
        changed_ = true;
        everythingChanged_ = true;
    }
}

std::vector<DefinedName> Workbook::names() const {
    std::vector<DefinedName> out;
    for (const auto& entry : names_)
        out.push_back(entry.second.name);
    return out;
}

std::vector<DefinedName> Workbook::sheetNames() const {
    std::vector<DefinedName> out;
    for (int s = 0; s < NumSheets(); ++s)
        for (const auto& [key, local] : sheet(s).localNames())
            out.push_back({local.name, local.refersTo, s});
    return out;
}

Status Workbook::checkSheet(int s) const {
    if (s < 0 || s >= NumSheets()) return Status::failure("No such sheet.");
    return {};
}

Status Workbook::checkEditable(int s, const CellRange& range) const {
    if (Status st = checkSheet(s); !st) return st;
    const CellRange r = range.normalised();
    if (!insideSheet(r)) return Status::failure("The cells lie outside the sheet.");
    const Sheet& sh = sheet(s);
    if (!sh.protectedSheet) return {};
    // Every cell of the block must carry an unlocked format of its own (the
    // default format is locked).
    long unlocked = 0;
    sh.forEachCellIn(r, [&](int, int, const Cell& c) {
        if (!formats_.at(c.format).locked) ++unlocked;
    });
    if (unlocked < static_cast<long>(r.rows()) * r.cols())
        return Status::failure("Locked cells cannot be changed while the sheet is protected.");
    return {};
}

Status Workbook::enterText(int s, int row, int col, std::string_view text) {
    if (Status st = checkEditable(s, CellRange::single(row, col)); !st) return st;
    if (text.empty()) return clear(s, CellRange::single(row, col), ClearKind::Contents);
    if (text.size() > 1 && text.front() == '=') return setFormula(s, row, col, text.substr(1));
    const std::string trimmed = entryWithoutSpacesAround(text);
    if (const auto number = fmt::readShownNumber(trimmed)) return setNumber(s, row, col, *number);
    // A number typed with a format of its own (a percentage, a dollar amount
    // as the results tables write them) is that number, shown with the
    // decimals it was typed with where the cell has no format of its own.
    const auto typedWithFormat = [&](double number, const std::string& pattern) -> Status {
        if (Status st = setNumber(s, row, col, number); !st) return st;
        if (cellFormat(s, row, col).numberFormat == kGeneralFormat) {
            CellFormat f = cellFormat(s, row, col);
            f.numberFormat = pattern;
            putFormat(s, row, col, formats_.intern(f));
        }
        return {};
    };
    if (trimmed.size() > 1 && trimmed.back() == '%') {
        const std::string digits = trimmed.substr(0, trimmed.size() - 1);
        if (const auto number = fmt::readShownNumber(digits)) {
            const int decimals = typedDecimals(digits);
            return typedWithFormat(*number / 100, decimals > 0 ? decimalsPattern(decimals) + "%" : kPercentFormat);
        }
    }
    const bool negativeDollars = trimmed.rfind("-$", 0) == 0;
    if (trimmed.size() > 1 && (trimmed.front() == '$' || negativeDollars)) {
        const std::string digits = trimmed.substr(negativeDollars ? 2 : 1);
        if (!digits.empty() && std::isdigit(static_cast<unsigned char>(digits.front())))
            if (const auto number = fmt::readShownNumber(digits)) {
                const int decimals = typedDecimals(digits);
                const std::string body =
                    "\"$\"#,##" + decimalsPattern(decimals);  // "$#,##0.00" for "$1,000.00"
                return typedWithFormat(negativeDollars ? -*number : *number, body + ";-" + body);
            }
    }
    const std::string u = upperCase(trimmed);
    if (u == "TRUE" || u == "FALSE") {
        putValue(s, row, col, Value::logical(u == "TRUE"));
        return {};
    }
    if (const auto error = errorFromText(trimmed)) {
        putValue(s, row, col, Value::err(*error));
        return {};
    }
    return setText(s, row, col, std::string(text));
}

Status Workbook::enterShown(int s, int row, int col, std::string_view text) {
    if (Status st = checkEditable(s, CellRange::single(row, col)); !st) return st;
    const std::string written = entryWithoutSpacesAround(text);
    const auto numberFormat = [&](const std::string& pattern) {
        CellFormat f = cellFormat(s, row, col);
        if (f.numberFormat == pattern) return;
        f.numberFormat = pattern;
        putFormat(s, row, col, formats_.intern(f));
    };
    numberFormat(kGeneralFormat);
    if (written.empty()) return enterText(s, row, col, text);
    if (written.front() != '=' && enterText(s, row, col, written).ok()) {
        if (cellText(s, row, col) == written) return {};
        if (sheet(s).value(row, col).isNumber() && fmt::readShownNumber(written)) {
            const std::string thousands = written.find(',') != std::string::npos ? "#,##" : "";
            numberFormat(thousands + decimalsPattern(typedDecimals(written)));
            if (cellText(s, row, col) == written) return {};
        }
        numberFormat(kGeneralFormat);
    }
    return setText(s, row, col, std::string(text));
}

Status Workbook::setNumber(int s, int row, int col, double value) {
    if (Status st = checkEditable(s, CellRange::single(row, col)); !st) return st;
    putValue(s, row, col, Value::num(value));
    return {};
}

Status Workbook::setText(int s, int row, int col, std::string text) {
    if (Status st = checkEditable(s, CellRange::single(row, col)); !st) return st;
    if (const auto fault = textLengthFault(text, sheetPrefix(sheet(s).name()) + FormatRCNr(row, col, false)))
        return Status::failure(*fault);
    putValue(s, row, col, text.empty() ? Value{} : Value::str(std::move(text)));
    return {};
}

Status Workbook::setFormula(int s, int row, int col, std::string_view formula) {
    if (Status st = checkEditable(s, CellRange::single(row, col)); !st) return st;
    ParsedFormula parsed = parseFormula(formula);
    if (!parsed.expr) return Status::failure("The formula cannot be read: " + parsed.error + ".");
    Cell c;
    if (const CellView old = sheet(s).cell(row, col)) c.format = old->format;
    // Stored in upper case, with each sheet named as the sheet spells itself.
    c.formula = rewriteReferences(formula, [&](const FormulaRef& ref) {
        FormulaRef out = ref;
        if (const int named = ref.hasSheet ? sheetIndex(ref.sheet) : -1; named >= 0)
            out.sheet = sheet(named).name();
        return std::optional<FormulaRef>(out);
    });
    c.compiled = parseFormula(c.formula).expr;
    c.value = Value::num(0);
    sheet(s).putCell(row, col, std::move(c));
    changed_ = true;
    return {};
}

void Workbook::putFormula(int s, int row, int col, std::string formula, Value cached) {
    if (checkSheet(s).ok() == false || !insideSheet(row, col)) return;
    Cell c;
    if (const CellView old = sheet(s).cell(row, col)) c.format = old->format;
    c.formula = std::move(formula);
    c.value = std::move(cached);
    c.resultFromFile = true;
    if (c.formula.empty()) c.value = Value{};
    sheet(s).putCell(row, col, std::move(c));
    changed_ = true;
}

void Workbook::markArrayFormula(int s, const CellRange& block) {
    if (!checkSheet(s).ok() || !insideSheet(block)) return;
    const CellView anchor = sheet(s).cell(block.row1, block.col1);
    if (!anchor || !anchor->isFormula()) return;
    Cell c = *anchor;
    c.arrayRows = static_cast<std::uint16_t>(block.rows());
    c.arrayCols = static_cast<std::uint16_t>(block.cols());
    sheet(s).putCell(block.row1, block.col1, std::move(c));
    changed_ = true;
}

void Workbook::putValue(int s, int row, int col, Value value) {
    if (!checkSheet(s).ok() || !insideSheet(row, col)) return;
    sheet(s).putValue(row, col, std::move(value));
    changed_ = true;
}

void Workbook::putFormat(int s, int row, int col, std::uint32_t format) {
    if (!checkSheet(s).ok() || !insideSheet(row, col) || format >= formats_.size()) return;
    Cell c;
    if (const CellView old = sheet(s).cell(row, col)) c = *old;
    c.format = format;
    sheet(s).putCell(row, col, std::move(c));
    changed_ = true;
}

Status Workbook::clear(int s, const CellRange& range, ClearKind kind) {
    if (Status st = checkEditable(s, range); !st) return st;
    std::vector<CellPos> cells;
    sheet(s).forEachCellIn(range, [&](int r, int c, const Cell&) { cells.push_back({r, c}); });
    for (const CellPos& p : cells) {
        Cell c = *sheet(s).cell(p.row, p.col);
        if (kind == ClearKind::All) {
            sheet(s).eraseCell(p.row, p.col);
            continue;
        }
        if (kind == ClearKind::Formats) {
            c.format = 0;
        } else {
            c.value = Value{};
            c.formula.clear();
            c.compiled.reset();
        }
        sheet(s).putCell(p.row, p.col, std::move(c));
    }
    changed_ = true;
    return {};
}

Status Workbook::applyFormat(int s, const CellRange& range, const std::function<void(CellFormat&)>& change) {
    constexpr long kMostCellsFormatted = 1 << 20;
    if (Status st = checkEditable(s, range); !st) return st;
    const CellRange r = range.normalised();
    if (static_cast<long>(r.rows()) * r.cols() > kMostCellsFormatted)
        return Status::failure("The block is too large to format; nothing was changed.");
    // One new format per distinct old one.
    std::map<std::uint32_t, std::uint32_t> changedFormats;
    auto convert = [&](std::uint32_t old) {
        const auto it = changedFormats.find(old);
        if (it != changedFormats.end()) return it->second;
        CellFormat f = formats_.at(old);
        change(f);
        const std::uint32_t now = formats_.intern(f);
        changedFormats.emplace(old, now);
        return now;
    };
    for (int row = r.row1; row <= r.row2; ++row)
        for (int col = r.col1; col <= r.col2; ++col)
            putFormat(s, row, col, convert(sheet(s).formatIndex(row, col)));
    changed_ = true;
    return {};
}

void Workbook::compile(Cell& cell) const {
    if (cell.compiled || cell.formula.empty()) return;
    cell.compiled = parseFormula(cell.formula).expr;
}

void Workbook::rewriteAll(const std::function<std::optional<FormulaRef>(const FormulaRef&, int)>& map,
                          bool namedSheetsOnly) {
    everythingChanged_ = true;
    for (int s = 0; s < NumSheets(); ++s) {
        sheet(s).forEachFormulaCell([&](int, int, Cell& c) {
            // A formula that names no sheet holds no reference such a map changes.
            if (namedSheetsOnly && c.formula.find('!') == std::string::npos) return;
            std::string rewritten =
                rewriteReferences(c.formula, [&](const FormulaRef& ref) { return map(ref, s); });
            if (rewritten != c.formula) {
                c.formula = std::move(rewritten);
                c.compiled.reset();
                sheet(s).noteFormulasRewritten();
            }
        });
    }
    // Names refer to their cells from the first sheet, a sheet's own names
    // from their sheet.
    for (auto& [key, entry] : names_) {
        std::string rewritten =
            rewriteReferences(entry.name.refersTo, [&](const FormulaRef& ref) { return map(ref, 0); });
        if (rewritten != entry.name.refersTo) {
            entry.name.refersTo = std::move(rewritten);
            entry.compiled = parseFormula(entry.name.refersTo).expr;
        }
    }
    for (int s = 0; s < NumSheets(); ++s)
        for (auto& [key, local] : sheet(s).localNames_) {
            std::string rewritten =
                rewriteReferences(local.refersTo, [&](const FormulaRef& ref) { return map(ref, s); });
            if (rewritten != local.refersTo) {
                local.refersTo = std::move(rewritten);
                local.compiled = parseFormula(local.refersTo).expr;
            }
        }
}

void Workbook::rebuildGraph(const std::vector<char>& sheetChanged) {
    std::vector<const Sheet*> order;
    for (const auto& s : sheets_)
        order.push_back(s.get());
    graph_.startRebuild(order);
    std::vector<DependencyGraph::FormulaPlace> formulasBefore;
    for (int s = 0; s < NumSheets(); ++s) {
        // A sheet whose cells did not change holds the formula cells the
        // graph before knew (their formulas may have been rewritten): those
        // are taken from it rather than found among all the sheet's cells.
        const auto place = [&](int row, int col, Cell* c) {
            compile(*c);
            graph_.place(s, row, col, c, *this);
        };
        // Unless their formulas were rewritten, the cells need not be read.
        const char change = sheetChanged[static_cast<std::size_t>(s)];
        if (change != kCellsChanged && graph_.formulasBefore(s, formulasBefore)) {
            for (const auto& f : formulasBefore)
                if (change == kSheetUnchanged)
                    graph_.placeUnchanged(s, f, *this);
                else
                    place(f.row, f.col, f.cell);
            continue;
        }
        sheet(s).forEachFormulaCell([&](int row, int col, Cell& c) { place(row, col, &c); });
    }
    graph_.finishRebuild();
}

void Workbook::recalc() {
    // 0. What changed since the last recalculation: a few cells, whose
    //    formulas the graph of dependencies takes in or lets go, or more (a
    //    move, a paste, a new sheet or name, the first recalculation), when
    //    the graph is made again and every formula is evaluated.
    bool everything = std::exchange(everythingChanged_, false) || graph_.sheetCount() != NumSheets();
    struct Changed {
        int sheet;
        CellPos cell;
    };
    std::vector<Changed> changedCells;
    std::vector<char> sheetChanged(static_cast<std::size_t>(NumSheets()), 0);
    for (int s = 0; s < NumSheets(); ++s) {
        Sheet::Changes changes = sheet(s).takeChanges();
        everything = everything || changes.all;
        sheetChanged[static_cast<std::size_t>(s)] = changes.all || !changes.cells.empty() ? kCellsChanged
                                                    : changes.formulasRewritten           ? kFormulasRewritten
                                                                                          : kSheetUnchanged;
        for (const CellPos& p : changes.cells)
            changedCells.push_back({s, p});
    }
    if (everything) {
        rebuildGraph(sheetChanged);
    } else {
        for (const Changed& changed : changedCells) {
            Cell* cell = sheet(changed.sheet).wholeCell(changed.cell.row, changed.cell.col);
            if (cell) compile(*cell);
            graph_.place(changed.sheet, changed.cell.row, changed.cell.col, cell, *this);
        }
    }
    std::vector<DependencyGraph::Node>& nodes = graph_.nodes();

    // 1. The formulas to evaluate: every one after larger changes; else
    //    those at the changed cells, those that read a changed cell, those
    //    that call a function whose value changes by itself (NOW, RAND)...
    //    and, in turn, every formula that reads one of those.
    std::vector<char> affected(nodes.size(), 0);
    std::vector<int> pending;
    const auto affect = [&](int id) {
        if (affected[static_cast<std::size_t>(id)]) return;
        affected[static_cast<std::size_t>(id)] = 1;
        pending.push_back(id);
    };
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].cell && (everything || nodes[i].always)) affected[i] = 1;
    if (!everything) {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (affected[i]) pending.push_back(static_cast<int>(i));
        for (const Changed& changed : changedCells) {
            if (const int at = graph_.nodeAt(changed.sheet, changed.cell.row, changed.cell.col); at >= 0)
                affect(at);
            graph_.forEachReader(changed.sheet, changed.cell.row, changed.cell.col, affect);
        }
        while (!pending.empty()) {
            const DependencyGraph::Node& node = nodes[static_cast<std::size_t>(pending.back())];
            pending.pop_back();
            graph_.forEachReader(node.sheet, node.row, node.col, affect);
        }
    }

    // 2. An order in which every formula to evaluate comes after those it
    //    reads, and the circles among them: the strongly connected groups of
    //    formulas that read each other (or a formula that reads itself),
    //    found by Tarjan's depth-first walk on a stack of our own (chains of
    //    formulas may be as long as the sheet), which gives each group after
    //    the groups it reads. Which formula the walk starts from changes
    //    neither the circles nor the values. A formula that is not evaluated
    //    again kept its value, and its place in a circle: a circle through an
    //    evaluated formula is evaluated whole, as each of its formulas reads
    //    the one before.
    constexpr int kUnvisited = -1;
    std::vector<int> visitIndex(nodes.size(), kUnvisited), lowest(nodes.size(), 0);
    std::vector<char> onStack(nodes.size(), 0), readsItself(nodes.size(), 0);
    std::vector<int> order, group, deps;
    struct Open {
        int node;
        std::size_t next;
        std::size_t depsFrom;
    };
    std::vector<Open> stack;
    int visits = 0;
    const auto open = [&](int id) {
        const auto i = static_cast<std::size_t>(id);
        visitIndex[i] = lowest[i] = visits++;
        onStack[i] = 1;
        readsItself[i] = 0;
        group.push_back(id);
        const std::size_t from = deps.size();
        for (const auto& [s, range] : graph_.reads(nodes[i]))
            graph_.forEachFormulaIn(s, range, [&](int dep) {
                if (affected[static_cast<std::size_t>(dep)]) deps.push_back(dep);
            });
        stack.push_back({id, from, from});
    };
    for (int start = 0; start < static_cast<int>(nodes.size()); ++start) {
        if (!affected[static_cast<std::size_t>(start)] ||
            visitIndex[static_cast<std::size_t>(start)] != kUnvisited)
            continue;
        open(start);
        while (!stack.empty()) {
            Open& top = stack.back();
            const auto at = static_cast<std::size_t>(top.node);
            if (top.next < deps.size()) {
                const int dep = deps[top.next++];
                const auto d = static_cast<std::size_t>(dep);
                if (visitIndex[d] == kUnvisited) {
                    open(dep);
                } else if (onStack[d]) {
                    lowest[at] = std::min(lowest[at], visitIndex[d]);
                    if (dep == top.node) readsItself[at] = 1;
                }
                continue;
            }
            // Every formula it reads is placed: a group ends here when none
            // of them reached back past it.
            const int done = top.node;
            deps.resize(top.depsFrom);
            stack.pop_back();
            if (!stack.empty()) {
                const auto parent = static_cast<std::size_t>(stack.back().node);
                lowest[parent] = std::min(lowest[parent], lowest[at]);
            }
            if (lowest[at] != visitIndex[at]) continue;
            const auto begin = std::find(group.rbegin(), group.rend(), done).base() - 1;  // the group's first
            const bool circle = group.end() - begin > 1 || readsItself[at];
            for (auto it = begin; it != group.end(); ++it) {
                onStack[static_cast<std::size_t>(*it)] = 0;
                nodes[static_cast<std::size_t>(*it)].cyclic = circle;
                order.push_back(*it);
            }
            group.erase(begin, group.end());
        }
    }

    // The first cell of a circle (by sheet, row and column) names it.
    circularReference_.clear();
    const DependencyGraph::Node* first = nullptr;
    for (const DependencyGraph::Node& node : nodes)
        if (node.cell && node.cyclic &&
            (!first ||
             std::tie(node.sheet, node.row, node.col) < std::tie(first->sheet, first->row, first->col)))
            first = &node;
    if (first)
        circularReference_ =
            sheetPrefix(sheet(first->sheet).name()) + FormatRCNr(first->row, first->col, false);

    // 3. Evaluate in that order. A formula read from a file that could not
    //    be read, that calls a function the evaluator does not compute, or
    //    that is an array formula, keeps the result the file stored (a
    //    stored result is never lost). An array formula stored without a
    //    result is evaluated in array context.
    //    Typed in, or stored without a result, a formula that cannot be read
    //    gives #NAME?, and an unknown function is a #NAME? value where it is
    //    called, which the functions around it take as any error
    //    (IFERROR(NOSUCHFN(1),"z") is "z").
    //    Sums of a column's cells from one row down are kept as running sums
    //    while the formulas are evaluated, so that running totals down a
    //    column cost one addition each.
    recalculating_ = true;
    runningSums_.clear();
    for (int i : order) {
        DependencyGraph::Node& node = nodes[static_cast<std::size_t>(i)];
        if (!runningSums_.empty()) forgetRunningSums(node.sheet, node.row, node.col);
        Cell& cell = *node.cell;
        cell.resultKept =
            (!node.computable || cell.isArrayFormula()) && cell.resultFromFile && !cell.value.isEmpty();
        if (cell.resultKept) continue;
        if (node.cyclic)
            cell.value = Value::err(ErrorCode::Ref);
        else if (cell.compiled && cell.isArrayFormula())
            cell.value = evaluateArrayFormula(*cell.compiled, node.sheet, *this);
        else if (cell.compiled)
            cell.value = evaluateFormula(*cell.compiled, node.sheet, *this, node.row, node.col);
        else
            cell.value = Value::err(ErrorCode::Name);
    }
    recalculating_ = false;
    runningSums_.clear();
}

void Workbook::forgetRunningSums(int s, int row, int col) {
    const auto from = runningSums_.lower_bound({s, col, 0});
    const auto to = runningSums_.upper_bound({s, col, kSheetRows});
    for (auto it = from; it != to; ++it) {
        RunningSum& sums = it->second;
        const int firstRow = std::get<2>(it->first);
        if (row < firstRow || row > sums.lastRow) continue;
        sums.lastRow = row - 1;
        sums.totals.resize(static_cast<std::size_t>(row - firstRow));
        if (sums.errorRow >= row) sums.errorRow = 0;
    }
}

std::optional<Value> Workbook::columnSum(int s, int col, int row1, int row2) const {
    if (!recalculating_ || s < 0 || s >= NumSheets() || row1 > row2 || !insideSheet(row2, col))
        return std::nullopt;
    RunningSum& sums = runningSums_[{s, col, row1}];
    if (sums.lastRow < row1) sums.lastRow = row1 - 1;
    // The sum down to row2, added in the order a range is walked.
    const Sheet& cells = sheet(s);
    for (int row = sums.lastRow + 1; row <= row2; ++row) {
        double total = sums.totals.empty() ? 0.0 : sums.totals.back();
        const Value v = cells.value(row, col);
        if (v.isError() && sums.errorRow == 0) {
            sums.errorRow = row;
            sums.error = v.error;
        } else if (v.isNumber()) {
            total += v.number;
        }
        sums.totals.push_back(total);
        sums.lastRow = row;
    }
    if (sums.errorRow != 0 && sums.errorRow <= row2) return Value::err(sums.error);
    const double total = sums.totals[static_cast<std::size_t>(row2 - row1)];
    return std::isfinite(total) ? Value::num(total) : Value::err(ErrorCode::Num);
}

int Workbook::sheetIndex(std::string_view name) const {
    const std::string wanted = upperCase(name);
    for (int s = 0; s < NumSheets(); ++s)
        if (upperCase(sheet(s).name()) == wanted) return s;
    return -1;
}

Value Workbook::cellValue(int s, int row, int col) const {
    if (s < 0 || s >= NumSheets()) return Value::err(ErrorCode::Ref);
    return sheet(s).value(row, col);
}

std::pair<int, int> Workbook::usedExtent() const {
    std::pair<int, int> extent{1, 1};
    for (int s = 0; s < NumSheets(); ++s)
        if (const auto used = sheet(s).usedRange()) {
            extent.first = std::max(extent.first, used->row2);
            extent.second = std::max(extent.second, used->col2);
        }
    return extent;
}

void Workbook::visitRange(int s, const CellRange& range,
                          const std::function<void(int row, int col, const Value&)>& visit) const {
    if (s < 0 || s >= NumSheets()) return;
    sheet(s).forEachCellIn(range, [&](int row, int col, const Cell& c) {
        if (!c.value.isEmpty()) visit(row, col, c.value);
    });
}

FormulaContext::NameDefinition Workbook::definedName(std::string_view upperName, int homeSheet) const {
    const std::string key(upperName);
    if (homeSheet >= 0 && homeSheet < NumSheets()) {
        const auto& local = sheet(homeSheet).localNames();
        if (const auto it = local.find(key); it != local.end()) return {it->second.compiled.get(), homeSheet};
    }
    const auto it = names_.find(key);
    return {it == names_.end() ? nullptr : it->second.compiled.get(), 0};
}

}  // namespace zb::sheet
