// The file side of an HTML, XML or forum-post export: the report's pieces
// (html_report.h) framed into the whole text of the output, and the output
// written.
//
// - HTML: the template "simhtml2.txt" of the data folder, the heading lines,
//   the pieces, the template "simhtml3.txt", each template copied byte for
//   byte. A missing or unreadable template gives a message naming it.
// - XML: the declaration and "<report>", the name and date lines, the pieces
//   and "</report>", converted (report_conversions.h).
// - Forum post: the heading lines and the pieces, refused over 50,000 bytes,
//   converted.
//
// The output is written aside and renamed into place only when complete: a
// failed write leaves the chosen file as it was, and its message says so and
// how many reports went out (none).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/results/logic/report_export.h"

namespace zb::results {

struct AssembledExport {
    std::string text;     // the whole output
    std::string message;  // why there is none; empty when there is
};

// `body`: the report's pieces, one after the other.
AssembledExport assembleExport(ExportTarget target, const std::filesystem::path& dataFolder,
                               const std::string& setupName, const std::string& dateAndTime,
                               const std::string& body);

// Writes `text` to `file` atomically; returns "" or the message to show,
// naming the file and the `reports` that did not go out.
std::string writeExportFile(const std::filesystem::path& file, const std::string& text, int reports);

// A file name the user typed, checked before it becomes the output: "" or
// the message to show (no name, a folder, a folder that does not exist).
std::string checkExportPath(const std::filesystem::path& file);

// What the user reads once every report of an export has gone out, in one
// form for every output: how many reports, and where they went.
//   Printer      "Done: 3 reports went to the printer "Office"." (`where`
//                names the printer, or the file of Print to File)
//   HTML, XML    "Done: 3 reports were written to "/home/a/r.htm"."
//   forum post   "Done: 3 reports were written to "/home/a/temp.htm", and the
//                post is on the clipboard."
//   document     "Done: 3 reports were added to "/home/a/r.odt"."
std::string exportDoneMessage(ExportTarget target, std::size_t reports, const std::string& where);

}  // namespace zb::results
