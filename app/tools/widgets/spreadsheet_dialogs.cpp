// The spreadsheet window's dialog commands: Find and Replace, Go To, Sort,
// Insert and Delete cells, row heights and column widths, Format Cells,
// defined names and the sheet's properties. The dialogs are
// sheet_dialogs.h's; the decisions app/tools/logic/sheet_dialogs.h's.
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QLineEdit>
#include <QTableView>

#include "app/tools/logic/sheet_print.h"
#include "app/tools/widgets/sheet_dialogs.h"
#include "app/tools/widgets/sheet_printing.h"
#include "app/tools/widgets/spreadsheet_window.h"
#include "common/report/qt/job_printer.h"

namespace zb::tools {

namespace {

// Only the first range counts, and with no range at all the active cell stands in as a block of
// one cell. frmMDIChild::selectionToSheet puts the range holding the active cell first, so of
// several selected blocks that is the one Sort, Insert, Delete and the row and column sizes work
// on.
CellRange firstRangeOf(const Sheet& sheet) {
    return sheet.selection.ranges.empty() ? CellRange::single(sheet.selection.active.row, sheet.selection.active.col)
                                          : sheet.selection.ranges.front().normalised();
}

}  // namespace

// The dialog is made on the first call and kept; later calls only switch it between find and
// replace and bring it forward. show() does not block, so the user can go on working in the sheets
// while it is open.
void MainFrame::findCommand(bool replace) {
    if (!find_) {
        FindDialog::Host host;
        // Looked up at each use rather than stored, since another workbook may become active, or
        // the last one close, while the dialog stays open. Null means there is no sheet to search.
        host.book = [this]() -> Workbook* { return HasActiveSheet() ? &frame_->activeDocument()->book : nullptr; };
        host.moved = [this] {
            if (frmMDIChild* child = activeChild()) child->selectionFromSheet();
        };
        host.changed = [this] { refreshActive(); };
        host.tell = [this](const std::string& text) { user_->ShowMessage(text); };
        find_ = new FindDialog(std::move(host), replace, this);
    }
    find_->setReplace(replace);
    find_->show();
    find_->raise();
    find_->activateWindow();
}

// copied_ holds the cells last copied or cut here together with the text put on the clipboard for
// them. If the clipboard's text no longer matches, something else has been copied since and the
// kept cells no longer apply.
void MainFrame::pasteSpecialCommand() {
    // Cells copied here paste by the choice; any other clipboard text is a
    // plain paste.
    if (!copied_ || QApplication::clipboard()->text().toStdString() != copied_->text) {
        PasteClipboard();
        return;
    }
    PasteSpecialDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    Workbook& book = frame_->activeDocument()->book;
    const int s = book.activeSheetIndex();
    const CellPos at = book.activeSheet().selection.active;
    const Status st = book.pasteCells(s, at, pasteSpecialCells(book, s, at, *copied_, dialog.what()));
    if (!st.ok()) user_->ShowMessage(st.message());
    // Recalculated before the refresh, so that formulas depending on the pasted cells are shown
    // with their new results. This runs after a refused paste too.
    book.recalc();
    refreshActive();
}

void MainFrame::goToCommand() {
    Workbook& book = frame_->activeDocument()->book;
    GoToDialog dialog(book, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const std::optional<GoToTarget> target =
        goToTarget(book, book.activeSheetIndex(), dialog.reference().toStdString());
    if (!target) {
        user_->ShowMessage(kReferenceNotValid);
        return;
    }
    frmMDIChild* child = activeChild();
    // The target's sheet must be the active one before selectionFromSheet runs below, because that
    // method reads the selection of the active sheet.
    if (child && target->sheet != book.activeSheetIndex()) child->showSheet(target->sheet);
    Sheet& sheet = book.sheet(target->sheet);
    // The target becomes the only selected range, with its top left cell active.
    sheet.selection = {{target->range.row1, target->range.col1}, {target->range}};
    if (child) {
        child->selectionFromSheet();
        // Sheet rows and columns count from 1, the model's from 0: row 10, column 3 is index (9,
        // 2).
        child->ss()->scrollTo(child->ss()->model()->index(target->range.row1 - 1, target->range.col1 - 1));
    }
}

void MainFrame::sortCommand() {
    Workbook& book = frame_->activeDocument()->book;
    const CellRange block = firstRangeOf(book.activeSheet());
    SortDialog dialog(block, this);
    if (dialog.exec() != QDialog::Accepted) return;
    std::string message;
    // Either the three sort keys come back, or nothing and the reason in message.
    const auto keys = dialog.keys(&message);
    if (!keys) {
        user_->ShowMessage(message);
        return;
    }
    const Status st = book.sortRows(book.activeSheetIndex(), block, (*keys)[0], (*keys)[1], (*keys)[2]);
    if (!st.ok()) user_->ShowMessage(st.message());
    refreshActive();
}

void MainFrame::cellsCommand(bool insert) {
    Workbook& book = frame_->activeDocument()->book;
    CellsDialog dialog(insert, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const int s = book.activeSheetIndex();
    const CellRange block = firstRangeOf(book.activeSheet());
    const Status st = insert ? book.insertCells(s, block, dialog.shift()) : book.deleteCells(s, block, dialog.shift());
    if (!st.ok()) user_->ShowMessage(st.message());
    // refresh() alone leaves section sizes as they are. showSheet applies the row heights, column
    // widths and selection again, which the inserted or deleted cells may have changed.
    if (frmMDIChild* child = activeChild()) child->showSheet(s);
    refreshActive();
}

// The dialog offers the size of the block's first row or column, and the answer goes to all of
// them: with rows 2 to 5 selected, row 2's height is shown and rows 2, 3, 4 and 5 are set.
void MainFrame::measureCommand(bool rows) {
    Workbook& book = frame_->activeDocument()->book;
    Sheet& sheet = book.activeSheet();
    const CellRange block = firstRangeOf(sheet);
    const double maximum = rows ? kMaxRowHeight : kMaxColumnWidth;
    MeasureDialog dialog(rows ? "Row Height" : "Column Width", rows ? "Row &Height:" : "&Column Width:",
                         rows ? sheet.rowHeight(block.row1) : sheet.columnWidth(block.col1), maximum, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const std::optional<double> size = measureFromText(dialog.box()->text().toStdString(), maximum);
    if (!size) {
        user_->ShowMessage(measureMessage(maximum));
        return;
    }
    if (rows) {
        for (int r = block.row1; r <= block.row2; ++r) sheet.setRowHeight(r, *size);
    } else {
        for (int c = block.col1; c <= block.col2; ++c) sheet.setColumnWidth(c, *size);
    }
    // The sizes are set on the sheet directly and not through a workbook command, so the workbook
    // is marked as changed here.
    book.setChanged(true);
    if (frmMDIChild* child = activeChild()) child->applyLayout();
}

// The size of every row (column) without one of its own, on the active
// sheet.
void MainFrame::defaultMeasureCommand(bool rows) {
    Workbook& book = frame_->activeDocument()->book;
    Sheet& sheet = book.activeSheet();
    const double maximum = rows ? kMaxRowHeight : kMaxColumnWidth;
    MeasureDialog dialog(rows ? "Default Height" : "Default Width",
                         rows ? "Default Row &Height:" : "Default Column &Width:",
                         rows ? sheet.defaultRowHeight() : sheet.defaultColumnWidth(), maximum, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const std::optional<double> size = measureFromText(dialog.box()->text().toStdString(), maximum);
    if (!size) {
        user_->ShowMessage(measureMessage(maximum));
        return;
    }
    if (rows)
        sheet.setDefaultRowHeight(*size);
    else
        sheet.setDefaultColumnWidth(*size);
    book.setChanged(true);
    // applyLayout sets the default size first and the sheet's own sizes after it, so a row or
    // column with a size of its own keeps it.
    if (frmMDIChild* child = activeChild()) child->applyLayout();
}

void MainFrame::defaultFontCommand() {
    Workbook& book = frame_->activeDocument()->book;
    DefaultFontDialog dialog(book.defaultFontName(), book.defaultFontSize(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    const std::string name = dialog.fontName();
    // Without a font name the default font stays as it was, size included.
    if (name.empty()) return;
    book.setDefaultFont(name, dialog.fontSize());
    refreshActive();
    SyncFontTools();
    SyncAlignTools();
}

void MainFrame::optionsCommand() {
    Workbook& book = frame_->activeDocument()->book;
    OptionsDialog dialog(viewOptionsOf(book), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // A message does not end the command: the zoom box and the layout below follow whatever the
    // workbook holds afterwards.
    const std::string message = applyViewOptions(book, dialog.options());
    if (!message.empty()) user_->ShowMessage(message);
    // zoomChosen returns at once while this is set, so writing the box is not taken for a choice
    // by the user.
    syncingFontTools_ = true;
    zoomBox_->setEditText(QString::number(book.ViewScale) + "%");
    syncingFontTools_ = false;
    if (frmMDIChild* child = activeChild()) child->applyLayout();
}

// The dialog starts from the active cell's format, however many cells are selected, and the change
// then goes to every selected range.
void MainFrame::formatCellsCommand(int page) {
    Workbook& book = frame_->activeDocument()->book;
    const Sheet& sheet = book.activeSheet();
    const int s = book.activeSheetIndex();
    FormatCellsDialog dialog(book.cellFormat(s, sheet.selection.active.row, sheet.selection.active.col),
                             static_cast<FormatCellsDialog::Page>(page), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // A copy, so the loop does not depend on the sheet's selection staying untouched while formats
    // are applied.
    const std::vector<CellRange> ranges = sheet.selection.ranges;
    for (const CellRange& r : ranges)
        for (const auto& [range, step] : formatSteps(dialog.change(), r)) {
            const Status st = book.applyFormat(s, range, [&step](CellFormat& f) { applyChange(f, step); });
            if (!st.ok()) {
                user_->ShowMessage(st.message());
                // Ends the steps of this range only; the next range is still tried and may give a
                // message of its own.
                break;
            }
        }
    refreshActive();
    SyncFontTools();
    SyncAlignTools();
}

void MainFrame::namesCommand() {
    WorkbookDocument& document = *frame_->activeDocument();
    Workbook& book = document.book;
    const CellRange block = firstRangeOf(book.activeSheet());
    // The reference offered for a new name: one corner for a single cell, and both corners joined
    // by a colon when the block has more than one row or column.
    const std::string ref = "=" + book.activeSheet().name() + "!" + FormatRCNr(block.row1, block.col1, true) +
                            (block.rows() > 1 || block.cols() > 1 ? ":" + FormatRCNr(block.row2, block.col2, true)
                                                                  : std::string());
    NamesDialog dialog(book, ref, [this](const std::string& text) { user_->ShowMessage(text); }, this);
    dialog.exec();
    // Done however the dialog was closed, since it is given the workbook itself to work on.
    refreshActive();
}

void MainFrame::sheetPropertiesCommand() {
    Workbook& book = frame_->activeDocument()->book;
    const int s = book.activeSheetIndex();
    bool ok = false;
    const QString name = QInputDialog::getText(this, "Sheet Properties", "Sheet &Name:", QLineEdit::Normal,
                                               QString::fromStdString(book.activeSheet().name()), &ok);
    // Cancel and an unchanged name both end here without a rename.
    if (!ok || name.toStdString() == book.activeSheet().name()) return;
    const Status st = book.renameSheet(s, name.trimmed().toStdString());
    if (!st.ok()) {
        user_->ShowMessage(st.message());
        return;
    }
    if (frmMDIChild* child = activeChild()) child->showSheet(s);
}

// ---------------------------------------------------------------- printing

std::string MainFrame::printTo(QPrinter& printer) {
    // The returned text is a message for the user; printCommand takes an empty one as success.
    if (!HasActiveSheet()) return kNothingToPrint;
    const Workbook& book = frame_->activeDocument()->book;
    return printSheet(book, book.activeSheetIndex(), printer);
}

// Made on first use and kept, so what is chosen in Page Setup still holds for the preview and for
// later prints.
QPrinter& MainFrame::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void MainFrame::pageSetupCommand() {
    QPageSetupDialog dialog(&printer(), this);
    dialog.exec();
}

void MainFrame::printPreviewCommand() {
    const Workbook& book = frame_->activeDocument()->book;
    // Checked before the dialog opens, because the message printTo returns is dropped while the
    // preview paints.
    if (!printedBlock(book.activeSheet())) {
        user_->ShowMessage(kNothingToPrint);
        return;
    }
    // The preview prints on a printer of its own; what the user chose in it
    // is kept for the next print.
    const std::unique_ptr<QPrinter> job = report::printerForJob(printer());
    QPrintPreviewDialog preview(job.get(), this);
    preview.setWindowTitle("Print Preview - " + QString::fromStdString(book.activeSheet().name()));
    // The preview asks for its pages whenever it needs them drawn again, so this can run several
    // times for one dialog.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { printTo(*printer); });
    preview.exec();
    report::copyPrinterChoice(*job, printer());
}

// Without the dialog the sheet goes straight to the printer as last set up. Each print runs on a
// job printer made from the kept one, as the preview does.
void MainFrame::printCommand(bool withDialog) {
    if (withDialog) {
        QPrintDialog dialog(&printer(), this);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    const std::string message = printTo(*report::printerForJob(printer()));
    if (!message.empty()) user_->ShowMessage(message);
}

}  // namespace zb::tools
