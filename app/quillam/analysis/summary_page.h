// The summary table as a web page for a book: "vskk8.htm", headed "Table
// 10.104 1-Deck SCORE Summary", the table's body rows after the table head
// of the template "vskhtml3.txt", alternate rows and columns in bold and two
// "X" cells closing every row.
//
// The page goes into the book folder, a setting whose default is "book" in
// the data folder; the template is the book folder's own when it has one,
// else the one shipped in the data folder. The page is built whole and
// written aside, then renamed over the old one; a missing template or folder
// writes nothing and names what was missing.
#pragma once

#include <filesystem>
#include <string>

#include "common/grid/grid_description.h"

namespace zb::quillam::summary {

inline constexpr const char* kSummaryPageFile = "vskk8.htm";
inline constexpr const char* kSummaryPageTemplate = "vskhtml3.txt";
inline constexpr const char* kSummaryPageScratch = "vskfilex.htm";
inline constexpr const char* kBookFolderName = "book";
inline constexpr std::size_t kTemplateLength = 2000;

// The book folder of a data folder when the setting names none.
std::filesystem::path defaultBookFolder(const std::filesystem::path& dataFolder);

// The page of `GS` after the table head `tableHead`.
std::string summaryPageText(const grid::GridDescription& GS, const std::string& tableHead);

// The table head shipped as "vskhtml3.txt": the table's opening and its
// heading rows (the rule pairs over their value and difference columns).
std::string shippedSummaryTableHead();

// Writes "vskk8.htm" into `bookFolder` from `GS` and the template. Returns
// the empty text, or the message for the user when nothing could be written.
std::string PrintVSK(const grid::GridDescription& GS, const std::filesystem::path& bookFolder,
                     const std::filesystem::path& dataFolder);

}  // namespace zb::quillam::summary
