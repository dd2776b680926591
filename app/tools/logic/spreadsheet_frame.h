// What the spreadsheet window ("ZbSpread") decides about its workbooks:
// creating, opening, saving and closing them with the save question, their
// numbering, the active workbook, the clipboard routines, and the live links
// of the active workbook. The window (app/tools/widgets) shows one child per
// workbook and answers the questions through SpreadsheetUser; tests answer
// them with a recording fake.
//
// Names: a new worksheet is named by the data folder, "F1Book" and the count
// of children created so far (NewSheetCount), which every child takes when
// it is created, opened ones included, and which is never reused. An opened
// or saved workbook is named by its path and keeps its file type number
// (Tag: "4" for .xlsx).
//
// Saving: a workbook that was never saved, or whose type cannot be written
// (.ods, .csv), is saved through SaveWorkbookAs. The charts drawn over the
// sheets are written with the workbook and drawn again when it is opened; a
// workbook with other drawing objects on its sheets (shapes, form
// controls), which no save writes, asks before each save whether to save
// without them (No saves nothing; the objects stay on the sheets while the
// workbook is open). A failed write is reported
// ("Unable to save " / "Unable to write " and the name, then the reason on a
// line of its own, e.g. "No space left on device") and leaves the workbook
// open and marked changed; the file keeps its old contents. The link table is written beside the
// workbook after each successful write.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/logic/drawing_layer.h"
#include "app/tools/logic/live_links.h"
#include "common/sheet/workbook.h"
#include "common/sheet/workbook_file.h"

namespace zb::tools {

using namespace zb::sheet;  // the workbooks the spreadsheet window works on

struct WorkbookDocument {
    int number = 0;         // the count this child took when it was created
    std::string TableName;  // the workbook's path, or the generated name of a new worksheet
    std::string Tag;        // the file type number as text; empty for a new worksheet
    bool neverSaved = true;
    Workbook book;
    LinkTable links;
    // The drawing and form objects of each sheet, while the workbook is
    // open; a save writes the charts among them, and asks before it drops
    // the others.
    std::map<const Sheet*, DrawingLayer> drawings;

    // The title of the save question: the file name of TableName.
    std::string title() const;
};

// SaveWorkbookAs's results: written, failed (reported), dialog cancelled.
enum SaveAsResult : int { kSaveAsWritten = 0, kSaveAsFailed = 1, kSaveAsCancelled = 2 };

enum class SaveAnswer { Yes, No, Cancel };

struct SaveChoice {
    std::string path;
    int fileType = kFileTypeXlsx;
};

// The questions, dialogs and messages of the window.
class SpreadsheetUser {
public:
    virtual ~SpreadsheetUser() = default;
    // The open dialog titled "Open ZbSpread File": a path, or nothing when
    // cancelled.
    virtual std::optional<std::string> OpenFileDlgEx(const std::string& title) = 0;
    // The save dialog titled "ZbSpread", with the name and type preset.
    virtual std::optional<SaveChoice> SaveFileDlgEx(const std::string& title, const SaveChoice& preset) = 0;
    // "Save changes before closing?" with Yes, No and Cancel, titled.
    virtual SaveAnswer askSaveChanges(const std::string& title) = 0;
    // A question with Yes and No: whether to save a workbook although the
    // save drops what the question names from its file.
    virtual bool askSaveDropping(const std::string& question) = 0;
    // A question with Yes, No and Cancel: whether to save a workbook under
    // another name rather than drop what its file holds and a save does not
    // write (the question says what).
    virtual SaveAnswer askSaveUnderAnotherName(const std::string& question) = 0;
    // ShowMessage.
    virtual void ShowMessage(const std::string& text) = 0;
};

// What the window does when the list of workbooks changes.
class WorkbookViews {
public:
    virtual ~WorkbookViews() = default;
    virtual void documentAdded(WorkbookDocument& document) = 0;    // show a child and make it active
    virtual void documentClosing(WorkbookDocument& document) = 0;  // remove its child
    virtual void documentRenamed(WorkbookDocument& document) = 0;  // a new name after Save As
};

class SpreadsheetFrame {
public:
    SpreadsheetFrame(std::filesystem::path dataFolder, SpreadsheetUser& user);

    void setViews(WorkbookViews* views) { views_ = views; }

    int NewSheetCount() const { return NewSheetCount_; }
    const std::vector<std::unique_ptr<WorkbookDocument>>& documents() const { return documents_; }
    WorkbookDocument* activeDocument() const { return active_; }
    void activate(WorkbookDocument* document);
    bool HasActiveSheet() const;

    // NewWorksheet: a new, unchanged worksheet, made active. Null (and
    // "Unable to create new worksheet.") when it cannot be made.
    WorkbookDocument* NewWorksheet();
    // OpenWorkbook: with no active worksheet a blank one is made first; an
    // empty path asks the user. The opened workbook becomes active; a file
    // that cannot be read shows "Unable to load " and its path and leaves
    // nothing of it open. Null when cancelled or not read. A file read
    // otherwise than it says of itself (a .csv not in UTF-8) says how, once.
    WorkbookDocument* OpenWorkbook(const std::string& path);
    // The tool "open": OpenWorkbook, then the opened workbook's links from
    // its link file. Cancelled, it changes nothing.
    WorkbookDocument* OpenWorkbookWithLinks(const std::string& path);
    // SaveWorkbook: the active workbook where it came from, then its links.
    void SaveWorkbook();
    // SaveWorkbookAs on the active workbook (or the one given): asks for a
    // name, writes, renames; does not write links.
    int SaveWorkbookAs(WorkbookDocument* document = nullptr);
    // File > Save As: SaveWorkbookAs, then the links when written.
    int SaveAs();

    // The save question of a closing workbook: true when it may close.
    bool queryClose(WorkbookDocument& document);
    // Closes a workbook after its question; false when the user kept it.
    bool closeDocument(WorkbookDocument& document);
    // Closes every workbook, each with its question; stops at the first
    // kept one and returns false.
    bool closeAll();
    // Writes a copy of each workbook with unsaved changes into `folder` as
    // an .xlsx file ("<title> (unsaved).xlsx", numbered where that name is
    // taken), leaving the workbooks and their own files as they are; returns
    // the copies' paths. For an end of the program nobody was asked about.
    std::vector<std::string> keepUnsavedCopies(const std::filesystem::path& folder);

    // Clipboard routines on the active workbook's selection; nothing without
    // an active worksheet.
    void ClearAllCells();
    std::optional<CopiedCells> CopySelection() const;
    std::optional<CopiedCells> CutSelection();
    // Pastes `own` when the clipboard still holds what was copied here (its
    // text), else the clipboard's text; a refused paste shows its reason.
    void PasteClipboard(const std::string& clipboardText, const CopiedCells* own);

    // Live links of the active workbook.
    void PasteLinkFromResults(ResultsLinkSource* results);
    // Recalc: the links refreshed (UpdateSS, while the results window is
    // open), then the workbook recalculated in any case.
    void UpdateSS(ResultsLinkSource* results);
    void Unlink();

    // --- what the results and multi-sim windows write here
    // The results window's spreadsheet link writes into a worksheet of its
    // own: startLinkSheet makes a new worksheet the link's (null when none
    // could be made); clearLinkSheet empties every cell of its active sheet,
    // formats included; pasteIntoLinkSheet pastes tab-separated text there
    // from A1. Both are false once the user has closed the link's worksheet
    // or when the sheet refused.
    WorkbookDocument* startLinkSheet();
    WorkbookDocument* linkDocument() const { return link_; }
    bool clearLinkSheet();
    bool pasteIntoLinkSheet(const std::string& text);
    // Pastes tab-separated text into the active worksheet from row 1,
    // `column` columns right of A, and selects that cell. Without an active
    // worksheet a new one is made and the text goes to A1. Returns the
    // columns right of A used; nothing (the reason shown) when the text was
    // refused or no worksheet could be made.
    std::optional<int> pasteColumns(int column, const std::string& text);

private:
    WorkbookDocument& add(std::unique_ptr<WorkbookDocument> document);
    Status write(WorkbookDocument& document, const std::string& path, int fileType);
    // The message of a failed write, with the reason on a line of its own.
    static std::string failedSave(const std::string& message, const Status& why);
    static std::string partsQuestion(const std::vector<std::string>& parts);
    // The question before a workbook of a type that is not written is saved
    // as a new .xlsx file, naming what its file holds that the new one will not.
    static std::string newFileQuestion(const std::vector<std::string>& parts);
    // Whether a save of the workbook may go on: nothing of its drawings
    // would be dropped, or the user said to save all the same.
    bool mayDropDrawings(const WorkbookDocument& document);
    // SaveWorkbookAs once the drawings' question is answered.
    int saveAsAsked(WorkbookDocument& document);
    void saveLinks(WorkbookDocument& document);
    static CellRange firstRange(const Sheet& sheet);

    std::filesystem::path dataFolder_;
    SpreadsheetUser& user_;
    WorkbookViews* views_ = nullptr;
    int NewSheetCount_ = 0;
    std::vector<std::unique_ptr<WorkbookDocument>> documents_;
    WorkbookDocument* active_ = nullptr;
    WorkbookDocument* link_ = nullptr;  // the results link's worksheet, while it is open
};

}  // namespace zb::tools
