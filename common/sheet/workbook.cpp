// A workbook: sheets, formats, names, cell changes and recalculation; see
// workbook.h. Moving cells is in workbook_moves.cpp.
#include "common/sheet/workbook.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/format/number_format.h"
#include "common/sheet/formula_eval.h"
#include "common/sheet/formula_rewrite.h"

namespace zb::sheet {
namespace {

constexpr std::size_t kLongestSheetName = 31;

// Cells by column, then row: the cells of a part of one column lie together.
std::uint32_t columnKey(int row, int col) {
    return static_cast<std::uint32_t>(col - 1) * kSheetRows + static_cast<std::uint32_t>(row - 1);
}

bool validName(const std::string& name) {
    if (name.empty() || name.size() > 255) return false;
    const unsigned char first = static_cast<unsigned char>(name.front());
    if (!std::isalpha(first) && first != '_') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
    const std::string u = upperCase(name);
    return !parseCellAddress(name) && u != "TRUE" && u != "FALSE";
}

}  // namespace

bool validSheetName(const std::string& name) {
    if (name.empty() || name.size() > kLongestSheetName) return false;
    return name.find_first_of(":\\/?*[]") == std::string::npos && name.front() != '\'' && name.back() != '\'';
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
    rewriteAll([&](const FormulaRef& ref, int formulaSheet) -> std::optional<FormulaRef> {
        if (ref.hasSheet ? isGone(ref.sheet) : (formulaSheet >= first && formulaSheet < first + count))
            return std::nullopt;
        return ref;
    });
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
        return Status::failure("A sheet name has 1 to 31 characters and none of : \\ / ? * [ ].");
    const int other = sheetIndex(name);
    if (other >= 0 && other != index) return Status::failure("Another sheet has that name.");
    const std::string old = upperCase(sheet(index).name());
    rewriteAll([&](const FormulaRef& ref, int) -> std::optional<FormulaRef> {
        FormulaRef out = ref;
        if (ref.hasSheet && upperCase(ref.sheet) == old) out.sheet = name;
        return out;
    });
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
    return displayText(sheet(s).value(row, col), cellFormat(s, row, col));
}

Status Workbook::defineName(const std::string& name, const std::string& refersTo) {
    if (!validName(name)) return Status::failure("\"" + name + "\" cannot name cells.");
    std::string formula = refersTo;
    if (!formula.empty() && formula.front() == '=') formula.erase(formula.begin());
    ParsedFormula parsed = parseFormula(formula);
    if (!parsed.expr)
        return Status::failure("The reference of \"" + name + "\" cannot be read: " + parsed.error + ".");
    names_[upperCase(name)] = {{name, canonicalFormula(formula)}, parsed.expr};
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
    const std::string trimmed = [&] {
        const std::size_t a = text.find_first_not_of(' ');
        const std::size_t b = text.find_last_not_of(' ');
        return a == std::string_view::npos ? std::string() : std::string(text.substr(a, b - a + 1));
    }();
    if (const auto number = fmt::readShownNumber(trimmed)) return setNumber(s, row, col, *number);
    if (trimmed.size() > 1 && trimmed.back() == '%') {
        if (const auto number = fmt::readShownNumber(trimmed.substr(0, trimmed.size() - 1))) {
            if (Status st = setNumber(s, row, col, *number / 100); !st) return st;
            if (cellFormat(s, row, col).numberFormat == kGeneralFormat) {
                CellFormat f = cellFormat(s, row, col);
                f.numberFormat = kPercentFormat;
                putFormat(s, row, col, formats_.intern(f));
            }
            return {};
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

Status Workbook::setNumber(int s, int row, int col, double value) {
    if (Status st = checkEditable(s, CellRange::single(row, col)); !st) return st;
    putValue(s, row, col, Value::num(value));
    return {};
}

Status Workbook::setText(int s, int row, int col, std::string text) {
    if (Status st = checkEditable(s, CellRange::single(row, col)); !st) return st;
    putValue(s, row, col, text.empty() ? Value{} : Value::str(std::move(text)));
    return {};
}

Status Workbook::setFormula(int s, int row, int col, std::string_view formula) {
    if (Status st = checkEditable(s, CellRange::single(row, col)); !st) return st;
    ParsedFormula parsed = parseFormula(formula);
    if (!parsed.expr) return Status::failure("The formula cannot be read: " + parsed.error + ".");
    Cell c;
    if (const Cell* old = sheet(s).cell(row, col)) c.format = old->format;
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
    if (const Cell* old = sheet(s).cell(row, col)) c.format = old->format;
    c.formula = std::move(formula);
    c.value = std::move(cached);
    c.resultFromFile = true;
    if (c.formula.empty()) c.value = Value{};
    sheet(s).putCell(row, col, std::move(c));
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
    if (const Cell* old = sheet(s).cell(row, col)) c = *old;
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

void Workbook::rewriteAll(const std::function<std::optional<FormulaRef>(const FormulaRef&, int)>& map) {
    everythingChanged_ = true;
    for (int s = 0; s < NumSheets(); ++s) {
        sheet(s).forEachFormulaCell([&](int, int, Cell& c) {
            std::string rewritten =
                rewriteReferences(c.formula, [&](const FormulaRef& ref) { return map(ref, s); });
            if (rewritten != c.formula) {
                c.formula = std::move(rewritten);
                c.compiled.reset();
            }
        });
    }
    // Names refer to their cells from the first sheet.
    for (auto& [key, entry] : names_) {
        std::string rewritten =
            rewriteReferences(entry.name.refersTo, [&](const FormulaRef& ref) { return map(ref, 0); });
        if (rewritten != entry.name.refersTo) {
            entry.name.refersTo = std::move(rewritten);
            entry.compiled = parseFormula(entry.name.refersTo).expr;
        }
    }
}

void Workbook::recalc() {
    // 0. What changed since the last recalculation: a few cells, or more (a
    //    move, a paste, a new sheet or name, the first recalculation), when
    //    every formula is evaluated again.
    bool everything = std::exchange(everythingChanged_, false);
    std::vector<std::vector<CellPos>> changedCells(static_cast<std::size_t>(NumSheets()));
    for (int s = 0; s < NumSheets(); ++s) {
        Sheet::Changes changes = sheet(s).takeChanges();
        everything = everything || changes.all;
        changedCells[static_cast<std::size_t>(s)] = std::move(changes.cells);
    }
    const auto changedIn = [&](int s, const CellRange& range) {
        for (const CellPos& p : changedCells[static_cast<std::size_t>(s)])
            if (range.contains(p.row, p.col)) return true;
        return false;
    };

    // 1. Every formula cell, parsed once, numbered, and indexed by position
    //    per sheet so that the formula cells inside a referenced block can be
    //    found without walking the block.
    struct Node {
        int sheet;
        int row;
        int col;
        Cell* cell;
        std::vector<int> deps;
    };
    std::vector<Node> nodes;
    std::vector<std::map<std::uint32_t, int>> bySheet(static_cast<std::size_t>(NumSheets()));
    for (int s = 0; s < NumSheets(); ++s) {
        sheet(s).forEachFormulaCell([&](int row, int col, Cell& c) {
            compile(c);
            bySheet[static_cast<std::size_t>(s)].emplace(columnKey(row, col), static_cast<int>(nodes.size()));
            nodes.push_back({s, row, col, &c, {}});
        });
    }
    circularReference_.clear();
    if (nodes.empty()) return;

    // 2. What each formula reads: the formula cells inside its references.
    //    A formula is evaluated again when it changed, reads a changed cell
    //    or calls a function whose value changes by itself (NOW, RAND)...
    std::vector<bool> affected(nodes.size(), everything);
    std::vector<std::pair<int, CellRange>> refs;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Node& node = nodes[i];
        if (!everything)
            affected[i] = changedIn(node.sheet, CellRange::single(node.row, node.col)) ||
                          !node.cell->compiled || formulaVolatile(*node.cell->compiled);
        if (!node.cell->compiled) continue;
        refs.clear();
        collectReferences(*node.cell->compiled, node.sheet, *this, refs);
        for (const auto& [s, range] : refs) {
            if (!affected[i] && changedIn(s, range)) affected[i] = true;
            const auto& index = bySheet[static_cast<std::size_t>(s)];
            if (!insideSheet(range)) continue;
            // Column by column, each a run of the index.
            for (auto col = index.lower_bound(columnKey(1, range.col1)); col != index.end();) {
                const int at = static_cast<int>(col->first / kSheetRows) + 1;
                if (at > range.col2) break;
                auto it = index.lower_bound(columnKey(range.row1, at));
                const auto end = index.upper_bound(columnKey(range.row2, at));
                for (; it != end; ++it)
                    node.deps.push_back(it->second);
                col = index.lower_bound(columnKey(1, at + 1));
            }
        }
    }

    // 3. An order in which every formula comes after those it reads, by a
    //    depth-first walk on a stack of our own (chains of formulas may be as
    //    long as the sheet); a formula reached again while still open closes
    //    a cycle, and every formula on the stack from there is part of it.
    enum : std::uint8_t { kNew, kOpen, kDone };
    std::vector<std::uint8_t> state(nodes.size(), kNew);
    std::vector<bool> cyclic(nodes.size(), false);
    std::vector<int> order;
    order.reserve(nodes.size());
    std::vector<std::pair<int, std::size_t>> stack;
    for (int start = 0; start < static_cast<int>(nodes.size()); ++start) {
        if (state[static_cast<std::size_t>(start)] != kNew) continue;
        stack.push_back({start, 0});
        state[static_cast<std::size_t>(start)] = kOpen;
        while (!stack.empty()) {
            auto& [node, next] = stack.back();
            const std::vector<int>& deps = nodes[static_cast<std::size_t>(node)].deps;
            if (next < deps.size()) {
                const int dep = deps[next++];
                if (state[static_cast<std::size_t>(dep)] == kNew) {
                    state[static_cast<std::size_t>(dep)] = kOpen;
                    stack.push_back({dep, 0});
                } else if (state[static_cast<std::size_t>(dep)] == kOpen) {
                    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
                        cyclic[static_cast<std::size_t>(it->first)] = true;
                        if (it->first == dep) break;
                    }
                }
                continue;
            }
            state[static_cast<std::size_t>(node)] = kDone;
            order.push_back(node);
            stack.pop_back();
        }
    }

    // The first cell of a circle (by sheet, row and column) names it.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (cyclic[i]) {
            circularReference_ =
                sheetPrefix(sheet(nodes[i].sheet).name()) + FormatRCNr(nodes[i].row, nodes[i].col, false);
            break;
        }

    //    ...and so is every formula that reads one of those, in turn.
    if (!everything) {
        std::vector<std::vector<int>> readers(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i)
            for (int dep : nodes[i].deps)
                readers[static_cast<std::size_t>(dep)].push_back(static_cast<int>(i));
        std::vector<int> pending;
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (affected[i]) pending.push_back(static_cast<int>(i));
        while (!pending.empty()) {
            const int node = pending.back();
            pending.pop_back();
            for (int reader : readers[static_cast<std::size_t>(node)])
                if (!affected[static_cast<std::size_t>(reader)]) {
                    affected[static_cast<std::size_t>(reader)] = true;
                    pending.push_back(reader);
                }
        }
    }

    // 4. Evaluate in that order. A formula read from a file that could not
    //    be read, or that calls a function the evaluator does not compute,
    //    keeps the result the file stored (a stored result is never lost).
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
        if (!affected[static_cast<std::size_t>(i)]) continue;
        Node& node = nodes[static_cast<std::size_t>(i)];
        forgetRunningSums(node.sheet, node.row, node.col);
        Cell& cell = *node.cell;
        const bool computable = cell.compiled && formulaComputable(*cell.compiled);
        cell.resultKept = !computable && cell.resultFromFile && !cell.value.isEmpty();
        if (cell.resultKept) continue;
        if (cyclic[static_cast<std::size_t>(i)])
            cell.value = Value::err(ErrorCode::Ref);
        else if (cell.compiled)
            cell.value = evaluateFormula(*cell.compiled, node.sheet, *this);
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
        if (const Cell* c = cells.cell(row, col)) {
            if (c->value.isError() && sums.errorRow == 0) {
                sums.errorRow = row;
                sums.error = c->value.error;
            } else if (c->value.isNumber()) {
                total += c->value.number;
            }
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

void Workbook::visitRange(int s, const CellRange& range,
                          const std::function<void(int row, int col, const Value&)>& visit) const {
    if (s < 0 || s >= NumSheets()) return;
    sheet(s).forEachCellIn(range, [&](int row, int col, const Cell& c) {
        if (!c.value.isEmpty()) visit(row, col, c.value);
    });
}

const Expr* Workbook::definedName(std::string_view upperName) const {
    const auto it = names_.find(std::string(upperName));
    return it == names_.end() ? nullptr : it->second.compiled.get();
}

}  // namespace zb::sheet
