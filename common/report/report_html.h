// The HTML rendering of a report document: the document as one HTML page a
// browser opens, page by page (the header above and the footer below each
// page, the page number filled in), paragraphs in their type and alignment,
// tables with their widths, spans, colours and borders, and pictures (the
// logo among them) embedded as PNG data, so that the file stands on its own.
//
// The rendering of the print preview's last document is written to
// "HTMLTOut.htm" in the data folder, atomically: a failed write leaves the
// file as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/report/report_document.h"

namespace zb::report {

inline constexpr const char* kHtmlRenderingFileName = "HTMLTOut.htm";

// `logoPng`: the logo's image, drawn where the document draws the logo (left
// out when empty).
std::string reportHtml(const ReportDocument& doc, const std::vector<std::uint8_t>& logoPng = {});

// Writes the rendering to `file` atomically; throws FileError naming it when
// it cannot be written.
void writeReportHtml(const std::filesystem::path& file, const ReportDocument& doc,
                     const std::vector<std::uint8_t>& logoPng = {});

// Text made safe for HTML (&, <, >, ").
std::string htmlEscaped(const std::string& text);

}  // namespace zb::report
