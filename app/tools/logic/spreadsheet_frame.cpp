// The spreadsheet window's workbooks; see spreadsheet_frame.h.
#include "app/tools/logic/spreadsheet_frame.h"

#include <algorithm>
#include <cstdlib>

namespace zb::tools {

// Keeps the open workbooks of the spreadsheet window and carries out its file, clipboard and link
// commands on them. The frame owns each document; the active one and the link sheet are plain
// pointers into that list, which closing a document must reset. Most commands do nothing without
// an active sheet, and failures are mostly shown through the user interface object. Saving first
// asks about what the file will lose, then writes, and only after a successful write updates the
// document's state and saves its links. A new or opened document is filled in completely before it
// joins the list and the views hear of it.
std::string WorkbookDocument::title() const {
    return std::filesystem::path(TableName).filename().string();
}

SpreadsheetFrame::SpreadsheetFrame(std::filesystem::path dataFolder, SpreadsheetUser& user)
    : dataFolder_(std::move(dataFolder)), user_(user) {}

// Only addresses are compared, so a pointer to a document already closed is not followed. One that
// is not in the list leaves no document active.
void SpreadsheetFrame::activate(WorkbookDocument* document) {
    const bool known =
        std::any_of(documents_.begin(), documents_.end(), [&](const auto& d) { return d.get() == document; });
    active_ = known ? document : nullptr;
}

bool SpreadsheetFrame::HasActiveSheet() const {
    return active_ && active_->book.NumSheets() > 0;
}

// Takes ownership. The returned reference outlives later growth of the list, because the list
// holds pointers and not the documents themselves.
WorkbookDocument& SpreadsheetFrame::add(std::unique_ptr<WorkbookDocument> document) {
    documents_.push_back(std::move(document));
    WorkbookDocument& added = *documents_.back();
    // Set before the views are told, so they find the new document already active.
    active_ = &added;
    if (views_) views_->documentAdded(added);
    return added;
}

WorkbookDocument* SpreadsheetFrame::NewWorksheet() {
    try {
        auto document = std::make_unique<WorkbookDocument>();
        // 1. Every child takes the next number when it loads.
        document->number = ++NewSheetCount_;
        // Only a name is made here, such as F1Book3 for number 3; nothing is written to disk.
        document->TableName = (dataFolder_ / ("F1Book" + std::to_string(document->number))).string();
        // 2. A new worksheet starts unchanged.
        document->book.setChanged(false);
        return &add(std::move(document));
    } catch (const std::exception&) {
        user_.ShowMessage("Unable to create new worksheet.");
        return nullptr;
    }
}

WorkbookDocument* SpreadsheetFrame::OpenWorkbook(const std::string& path) {
    // 1. The open dialog belongs to an active worksheet: a blank one is made
    //    when there is none, and stays open beside the opened workbook.
    if (!HasActiveSheet() && !NewWorksheet()) return nullptr;
    // 2. An empty path asks the user; cancelling ends here without a message.
    std::string chosen = path;
    if (chosen.empty()) {
        const auto asked = user_.OpenFileDlgEx("Open ZbSpread File");
        if (!asked || asked->empty()) return nullptr;
        chosen = *asked;
    }
    // 3. The child takes its number, reads the file and takes its name and type.
    const int number = ++NewSheetCount_;
    // The number is used up before the file is read, so a failed load leaves a gap: if number 4
    // fails, the next workbook is 5.
    LoadedWorkbook loaded = readWorkbookFile(chosen);
    if (!loaded.book) {
        // 4. Nothing half-opened stays; the reason follows on a line of its own.
        user_.ShowMessage(failedSave("Unable to load " + chosen, Status::failure(loaded.error)));
        return nullptr;
    }
    auto document = std::make_unique<WorkbookDocument>();
    document->number = number;
    document->TableName = chosen;
    // The file type is kept as decimal text; SaveWorkbook turns it back into a number to choose
    // how to write.
    document->Tag = std::to_string(loaded.fileType);
    document->neverSaved = false;
    document->book = std::move(*loaded.book);
    document->book.setChanged(false);
    // The charts this program drew over the sheets, drawn again.
    for (const SheetChart& chart : loaded.charts) {
        // Layers are keyed by the address of their sheet, so the charts can be placed only once
        // the book has been moved into the document. The first chart of a sheet creates its layer.
        // Corners come from position and size: left 10 and width 200 put the right edge at 210.
        DrawingLayer& layer = document->drawings[&document->book.sheet(chart.sheet)];
        layer
            .add(DrawMode::Chart, {chart.left, chart.top},
                 {chart.left + chart.width, chart.top + chart.height})
            .chartRange = chart.range;
        // No chart is left selected when the workbook opens.
        layer.clearSelection();
    }
    WorkbookDocument& opened = add(std::move(document));
    // How the file was read, when otherwise than it says (once, as it opens).
    if (!loaded.notice.empty()) user_.ShowMessage(loaded.notice);
    return &opened;
}

// Links that cannot be loaded are reported, but the workbook stays open and is still returned.
WorkbookDocument* SpreadsheetFrame::OpenWorkbookWithLinks(const std::string& path) {
    WorkbookDocument* opened = OpenWorkbook(path);
    if (!opened) return nullptr;
    const Status loaded = opened->links.load(opened->TableName);
    if (!loaded.ok()) user_.ShowMessage(loaded.message());
    return opened;
}

namespace {

// The charts drawn over the workbook's sheets, which go into its file;
// nothing else drawn does.
std::vector<SheetChart> chartsOf(WorkbookDocument& document) {
    std::vector<SheetChart> charts;
    for (int s = 0; s < document.book.NumSheets(); ++s) {
        // Looked up with find, so that a sheet without drawings does not gain an empty layer.
        const auto layer = document.drawings.find(&document.book.sheet(s));
        if (layer == document.drawings.end()) continue;
        for (const DrawingObject& object : layer->second.objects())
            if (object.kind == DrawMode::Chart) {
                // The reverse of the step in OpenWorkbook: corners (10, 20) and (210, 120) are
                // stored as position 10, 20 with width 200 and height 100.
                const DrawPoint from = object.topLeft(), to = object.bottomRight();
                charts.push_back({s, object.chartRange, from.x, from.y, to.x - from.x, to.y - from.y});
            }
    }
    return charts;
}

// The parts named one after another: "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& parts) {
    std::string list;
    for (std::size_t i = 0; i < parts.size(); ++i)
        list += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return list;
}

}  // namespace

// After a failed write the list of unwritten parts is kept, so the next save asks about them
// again; after a good one there is nothing left to ask.
Status SpreadsheetFrame::write(WorkbookDocument& document, const std::string& path, int fileType) {
    Status written = writeWorkbookFile(document.book, path, fileType, chartsOf(document));
    // The file written holds all the workbook now holds.
    if (written.ok()) document.book.partsNotWritten.clear();
    return written;
}

std::string SpreadsheetFrame::partsQuestion(const std::vector<std::string>& parts) {
    return "This workbook's file holds " + listed(parts) +
           ", which this program does not save: saving it here drops them from the file.\n"
           "Save it under another name instead?";
}

std::string SpreadsheetFrame::newFileQuestion(const std::vector<std::string>& parts) {
    return "This workbook's file holds " + listed(parts) +
           ", which this program does not save: the workbook is saved as a new .xlsx file without them "
           "(its file stays as it is).\nSave all the same?";
}

// True without a question when the sheets hold nothing but charts or no drawings at all; otherwise
// the user's answer. Two shapes and one button read as "2 shapes and 1 form control".
bool SpreadsheetFrame::mayDropDrawings(const WorkbookDocument& document) {
    // Charts are written; the other objects are not.
    int shapes = 0, controls = 0;
    for (int s = 0; s < document.book.NumSheets(); ++s) {
        const auto layer = document.drawings.find(&document.book.sheet(s));
        if (layer == document.drawings.end()) continue;
        for (const DrawingObject& object : layer->second.objects()) {
            switch (object.kind) {
                case DrawMode::Chart:
                    break;
                case DrawMode::Button:
                case DrawMode::Checkbox:
                case DrawMode::Listbox:
                    ++controls;
                    break;
                // Every kind not named above counts as a shape, so a new kind that is written to
                // the file, or is a control, needs a case of its own.
                default:
                    ++shapes;
                    break;
            }
        }
    }
    std::vector<std::string> kinds;
    const auto count = [&](int n, const char* one, const char* many) {
        if (n > 0) kinds.push_back(std::to_string(n) + " " + (n == 1 ? one : many));
    };
    count(shapes, "shape", "shapes");
    count(controls, "form control", "form controls");
    if (kinds.empty()) return true;
    std::string list;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        list += (i == 0 ? "" : i + 1 == kinds.size() ? " and " : ", ") + kinds[i];
    return user_.askSaveDropping("This workbook's sheets hold " + list +
                                 " drawn here, which a save does not write: the file will not hold them "
                                 "(they stay on the sheets while the workbook is open).\nSave all the same?");
}

std::string SpreadsheetFrame::failedSave(const std::string& message, const Status& why) {
    return message + "\n" + why.message();
}

// The links are saved by the document's current name, so after a Save As this must run once the
// name has been changed. A failure is shown but does not undo the save of the workbook.
void SpreadsheetFrame::saveLinks(WorkbookDocument& document) {
    if (!document.links.save(document.TableName).ok())
        user_.ShowMessage("Unable to save " + document.TableName);
}

void SpreadsheetFrame::SaveWorkbook() {
    // 1. Nothing without an active worksheet.
    if (!HasActiveSheet()) return;
    WorkbookDocument& document = *active_;
    // 2. A worksheet never saved, or of a type that cannot be written, goes
    //    through Save As; its links follow a successful write.
    const int fileType = document.Tag.empty() ? 0 : std::atoi(document.Tag.c_str());
    // Asked once, ahead of every way of saving below. That is why those call saveAsAsked and not
    // SaveWorkbookAs, which would ask a second time.
    if (!mayDropDrawings(document)) return;
    if (document.neverSaved || !canWriteFileType(fileType)) {
        // The file itself stays as it is; what it holds that the new file
        // will not is named first.
        if (!document.neverSaved && !document.book.partsNotWritten.empty() &&
            !user_.askSaveDropping(newFileQuestion(document.book.partsNotWritten)))
            return;
        if (saveAsAsked(document) == kSaveAsWritten) saveLinks(document);
        return;
    }
    // 3-4. Any other workbook is written in place, then its links. What its
    //    file holds and a save does not write is never dropped unsaid: the
    //    user may save under another name instead, keeping the file whole.
    if (!document.book.partsNotWritten.empty()) {
        switch (user_.askSaveUnderAnotherName(partsQuestion(document.book.partsNotWritten))) {
            case SaveAnswer::Yes:
                if (saveAsAsked(document) == kSaveAsWritten) saveLinks(document);
                return;
            // No goes on to the write in place, which drops the parts from the file.
            case SaveAnswer::No:
                break;
            case SaveAnswer::Cancel:
                return;
        }
    }
    // On failure the function leaves before the changed mark is cleared, so closing the workbook
    // still asks about saving.
    if (const Status written = write(document, document.TableName, fileType); !written.ok()) {
        user_.ShowMessage(failedSave("Unable to save " + document.TableName, written));
        return;
    }
    document.book.setChanged(false);
    saveLinks(document);
}

// A null document means the active one. The links are not saved here: callers do that when the
// result is kSaveAsWritten.
int SpreadsheetFrame::SaveWorkbookAs(WorkbookDocument* document) {
    WorkbookDocument* target = document ? document : active_;
    if (!target || !mayDropDrawings(*target)) return kSaveAsCancelled;
    return saveAsAsked(*target);
}

// Asks for a name and writes, without the question about drawings, which callers must have put
// already. A cancelled dialog or failed write leaves name, type and changed mark as they were.
int SpreadsheetFrame::saveAsAsked(WorkbookDocument& document) {
    WorkbookDocument* target = &document;
    // 1-3. The save dialog with no name and .xlsx preselected.
    const auto choice = user_.SaveFileDlgEx("ZbSpread", SaveChoice{"", kFileTypeXlsx});
    if (!choice || choice->path.empty()) return kSaveAsCancelled;
    // 4-5. Written under the chosen name, or the failure reported.
    if (const Status written = write(*target, choice->path, choice->fileType); !written.ok()) {
        user_.ShowMessage(failedSave("Unable to write " + choice->path, written));
        return kSaveAsFailed;
    }
    target->TableName = choice->path;
    target->Tag = std::to_string(choice->fileType);
    target->neverSaved = false;
    target->book.setChanged(false);
    // Told last, so the views read the new name.
    if (views_) views_->documentRenamed(*target);
    return kSaveAsWritten;
}

int SpreadsheetFrame::SaveAs() {
    if (!HasActiveSheet()) return kSaveAsCancelled;
    WorkbookDocument& document = *active_;
    const int result = SaveWorkbookAs(&document);
    if (result == kSaveAsWritten) saveLinks(document);
    return result;
}

// True when the document may close. An unchanged one closes without a question; Yes leads through
// SaveWorkbookAs, with its question about drawings and its dialog.
bool SpreadsheetFrame::queryClose(WorkbookDocument& document) {
    if (!document.book.changed()) return true;
    switch (user_.askSaveChanges(document.title())) {
        case SaveAnswer::Yes:
            // A cancelled dialog or a failed write keeps the workbook open;
            // a written one takes its links with it, as Save does.
            if (SaveWorkbookAs(&document) != kSaveAsWritten) return false;
            saveLinks(document);
            return true;
        case SaveAnswer::No:
            return true;
        case SaveAnswer::Cancel:
            return false;
    }
    // Reached only by a value outside the enumerators; the workbook then stays open.
    return false;
}

// Writes each changed workbook to the folder without asking anything, and returns the paths that
// were written. A copy that fails is simply absent from the result.
std::vector<std::string> SpreadsheetFrame::keepUnsavedCopies(const std::filesystem::path& folder) {
    std::vector<std::string> copies;
    for (const auto& document : documents_) {
        if (!document->book.changed()) continue;
        // With an error code these calls report failure without throwing, so trouble with the
        // folder shows up as a failed write of the copy.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string stem = std::filesystem::path(document->title()).stem().string() + " (unsaved";
        std::filesystem::path copy = folder / (stem + ").xlsx");
        // Existing copies are kept: Budget.xlsx becomes "Budget (unsaved).xlsx", and if that
        // exists "Budget (unsaved 2).xlsx", counting up to the first free name.
        for (int n = 2; std::filesystem::exists(copy, ec); ++n)
            copy = folder / (stem + " " + std::to_string(n) + ").xlsx");
        // Goes past the frame's own write, so the document keeps its list of unwritten parts, its
        // name and its changed mark.
        if (writeWorkbookFile(document->book, copy, kFileTypeXlsx, chartsOf(*document)).ok())
            copies.push_back(copy.string());
    }
    return copies;
}

bool SpreadsheetFrame::closeDocument(WorkbookDocument& document) {
    if (!queryClose(document)) return false;
    // The order matters: the views hear of it while the document still exists, the pointers to it
    // are dropped, and then the erase destroys it. The caller's reference is dangling after a true
    // result.
    if (views_) views_->documentClosing(document);
    if (active_ == &document) active_ = nullptr;
    if (link_ == &document) link_ = nullptr;
    documents_.erase(std::remove_if(documents_.begin(), documents_.end(),
                                    [&](const auto& d) { return d.get() == &document; }),
                     documents_.end());
    // Another document that was active stays so; only when the active one closed does the last in
    // the list take over.
    if (!active_ && !documents_.empty()) active_ = documents_.back().get();
    return true;
}

// Stops at the first workbook the user keeps open; those closed before it stay closed.
bool SpreadsheetFrame::closeAll() {
    while (!documents_.empty())
        if (!closeDocument(*documents_.front())) return false;
    return true;
}

// Of a selection in several blocks only the first counts, with its corners in order; with no block
// it is the active cell.
CellRange SpreadsheetFrame::firstRange(const Sheet& sheet) {
    if (sheet.selection.ranges.empty())
        return CellRange::single(sheet.selection.active.row, sheet.selection.active.col);
    return sheet.selection.ranges.front().normalised();
}

void SpreadsheetFrame::ClearAllCells() {
    if (!HasActiveSheet()) return;
    Workbook& book = active_->book;
    const Status cleared =
        book.clear(book.activeSheetIndex(), firstRange(book.activeSheet()), ClearKind::All);
    if (!cleared.ok()) user_.ShowMessage(cleared.message());
    book.recalc();
}

std::optional<CopiedCells> SpreadsheetFrame::CopySelection() const {
    if (!HasActiveSheet()) return std::nullopt;
    const Workbook& book = active_->book;
    return book.copyCells(book.activeSheetIndex(), firstRange(book.activeSheet()));
}

std::optional<CopiedCells> SpreadsheetFrame::CutSelection() {
    // The cells are copied before they are cleared, or there would be nothing left to hand over.
    auto copied = CopySelection();
    if (!copied) return std::nullopt;
    Workbook& book = active_->book;
    const Status cleared =
        book.clear(book.activeSheetIndex(), firstRange(book.activeSheet()), ClearKind::All);
    // A refused clear gives back nothing, so a failed cut does not pass for a copy.
    if (!cleared.ok()) {
        user_.ShowMessage(cleared.message());
        return std::nullopt;
    }
    book.recalc();
    return copied;
}

void SpreadsheetFrame::PasteClipboard(const std::string& clipboardText, const CopiedCells* own) {
    if (!HasActiveSheet()) return;
    Workbook& book = active_->book;
    const CellPos at = book.activeSheet().selection.active;
    // Cells copied here are used only while the clipboard still holds their text; once something
    // else has been copied, or when `own` is null, the clipboard is pasted as plain text.
    const Status pasted = own && own->text == clipboardText
                              ? book.pasteCells(book.activeSheetIndex(), at, *own)
                              : book.pasteText(book.activeSheetIndex(), at, clipboardText);
    if (!pasted.ok()) user_.ShowMessage(pasted.message());
    book.recalc();
}

void SpreadsheetFrame::PasteLinkFromResults(ResultsLinkSource* results) {
    if (!HasActiveSheet()) return;
    const Status pasted = active_->links.PasteLinkFromResults(active_->book, results);
    if (!pasted.ok()) user_.ShowMessage(pasted.message());
}

void SpreadsheetFrame::UpdateSS(ResultsLinkSource* results) {
    if (!HasActiveSheet()) return;
    active_->links.UpdateSS(active_->book, results);
    active_->book.recalc();
}

void SpreadsheetFrame::Unlink() {
    if (!HasActiveSheet()) return;
    const CellPos cell = active_->book.activeSheet().selection.active;
    active_->links.Unlink(cell.row, cell.col);
}

// Null when no worksheet could be made. An earlier link sheet stays open as an ordinary workbook,
// and the new one also becomes active.
WorkbookDocument* SpreadsheetFrame::startLinkSheet() {
    link_ = NewWorksheet();
    return link_;
}

bool SpreadsheetFrame::clearLinkSheet() {
    if (!link_) return false;
    Workbook& book = link_->book;
    // The whole sheet is cleared whatever is selected. A refusal is returned as false, without a
    // message.
    const Status cleared =
        book.clear(book.activeSheetIndex(), CellRange{1, 1, kSheetRows, kSheetColumns}, ClearKind::All);
    book.recalc();
    return cleared.ok();
}

bool SpreadsheetFrame::pasteIntoLinkSheet(const std::string& text) {
    if (!link_) return false;
    Workbook& book = link_->book;
    // Pasted from the top left cell of the link workbook, which need not be the active one.
    const Status pasted = book.pasteText(book.activeSheetIndex(), CellPos{1, 1}, text);
    book.recalc();
    return pasted.ok();
}

// `column` counts from 0 while the sheet counts from 1, so 2 pastes into the third column. The
// result is the column really used, again from 0: when a new worksheet had to be made it is 0,
// whatever was asked for.
std::optional<int> SpreadsheetFrame::pasteColumns(int column, const std::string& text) {
    if (!HasActiveSheet()) {
        if (!NewWorksheet()) return std::nullopt;
        column = 0;
    }
    Workbook& book = active_->book;
    const int target = column + 1;
    // Checked before the selection is touched, so a column outside the sheet changes nothing.
    if (!insideSheet(1, target)) {
        user_.ShowMessage("The paste area lies outside the sheet.");
        return std::nullopt;
    }
    Sheet& sheet = book.activeSheet();
    // The selection moves to the cell pasted at, and stays there even if the paste is then
    // refused.
    sheet.selection.active = CellPos{1, target};
    sheet.selection.ranges = {CellRange::single(1, target)};
    const Status pasted = book.pasteText(book.activeSheetIndex(), CellPos{1, target}, text);
    book.recalc();
    if (!pasted.ok()) {
        user_.ShowMessage(pasted.message());
        return std::nullopt;
    }
    return column;
}

}  // namespace zb::tools
