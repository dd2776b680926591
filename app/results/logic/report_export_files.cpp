// The file side of an export; see report_export_files.h.
#include "app/results/logic/report_export_files.h"

#include <fstream>

#include "app/results/logic/html_report.h"
#include "app/results/logic/report_conversions.h"
#include "common/records/file_io.h"

namespace zb::results {

namespace {

namespace fs = std::filesystem;

// Returns true with the file's bytes in `text`, or false with `message` set. The read comes before
// the assign, so a FileError from it leaves `text` as it was.
bool readTemplate(const fs::path& folder, const char* name, std::string& text, std::string& message) {
    try {
        const Bytes bytes = readWholeFile(dataFilePath(folder, name));
        text.assign(bytes.begin(), bytes.end());
        return true;
    } catch (const FileError&) {
        message = std::string("The HTML template \"") + name +
                  "\" is missing from the data folder or cannot be read; no report was written.";
        return false;
    }
}

// Worded to follow "none of" in the failure message: 1 gives "the report", 3 gives "the 3
// reports".
std::string reportsCount(int reports) {
    return reports == 1 ? std::string("the report") : "the " + std::to_string(reports) + " reports";
}

}  // namespace

AssembledExport assembleExport(ExportTarget target, const fs::path& dataFolder, const std::string& setupName,
                               const std::string& dateAndTime, const std::string& body) {
    AssembledExport out;
    switch (target) {
        case ExportTarget::Html: {
            std::string head, tail;
            // The || stops at the first template that fails, so the message names that one.
            // Nothing has been appended to out.text yet, so a failure never returns half a page.
            if (!readTemplate(dataFolder, kHtmlHeadTemplate, head, out.message) ||
                !readTemplate(dataFolder, kHtmlTailTemplate, tail, out.message))
                return out;
            const std::string heading = htmlPageHeading(setupName, dateAndTime, {});
            out.text.reserve(head.size() + heading.size() + body.size() + tail.size());
            out.text.append(head).append(heading).append(body).append(tail);
            return out;
        }
        case ExportTarget::Xml:
            // The frame is joined to the body before the conversion, so convertToXml gets the
            // whole document in one call.
            out.text = convertToXml(std::string(kXmlDeclaration) + xmlPageHeading(setupName, dateAndTime) +
                                    body + kXmlEnd);
            return out;
        case ExportTarget::ForumPost: {
            HtmlMode post;
            post.forumPost = true;
            std::optional<std::string> converted =
                makeForumPost(htmlPageHeading(setupName, dateAndTime, post) + body);
            // No value means the post was refused: the text stays empty and only the message is
            // set.
            if (!converted)
                out.message = kForumPostTooLarge;
            else
                out.text = std::move(*converted);
            return out;
        }
        // Named instead of left to a default, so a compiler that checks switches can point out a
        // target added later.
        case ExportTarget::Printer:
        case ExportTarget::WordDocument:
            break;
    }
    out.message = "This report does not go to a file.";
    return out;
}

std::string writeExportFile(const fs::path& file, const std::string& text, int reports) {
    try {
        writeFileAtomicWith(file, [&text](const std::filesystem::path& temp) {
            // Binary mode keeps line ends as they are in `text`; text mode would rewrite them on
            // Windows.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            // Closed before the test below, because buffered bytes may reach the disk only now and
            // a full disk would otherwise go unnoticed.
            out.close();
            if (!out) throw FileError(temp, "the report could not be written");
        });
        return {};
    } catch (const FileError& e) {
        return "\"" + file.string() + "\" could not be written (" + e.what() + "): none of " +
               reportsCount(reports) + " went out, and the file was left as it was.";
    }
}

std::string checkExportPath(const fs::path& file) {
    std::error_code ec;
    // A path ending in a separator, such as "reports/", has an empty filename and stops here.
    if (file.empty() || file.filename().empty()) return "No file name was given; nothing was written.";
    // With `ec` passed, a failed lookup gives false instead of throwing, so a file that does not
    // exist yet passes this test.
    if (fs::is_directory(file, ec)) return "\"" + file.string() + "\" is a folder; nothing was written.";
    // A bare name such as "r.htm" has an empty parent, which would fail the folder test; "."
    // stands for the current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (!fs::is_directory(folder, ec))
        return "The folder \"" + folder.string() + "\" does not exist; nothing was written.";
    return {};
}

std::string exportDoneMessage(ExportTarget target, std::size_t reports, const std::string& where) {
    // The trailing space belongs to the count, so the texts below join on without one.
    const std::string count = std::to_string(reports) + (reports == 1 ? " report " : " reports ");
    const std::string file = "\"" + where + "\"";
    switch (target) {
        case ExportTarget::Printer:
            // `where` goes in unquoted here, unlike `file`, so the caller supplies any quotes
            // around a printer's name.
            return "Done: " + count + "went to " + where + ".";
        case ExportTarget::Html:
        case ExportTarget::Xml:
            break;
        case ExportTarget::ForumPost:
            return "Done: " + count + (reports == 1 ? "was" : "were") + " written to " + file +
                   ", and the post is on the clipboard.";
        case ExportTarget::WordDocument:
            return "Done: " + count + (reports == 1 ? "was" : "were") + " added to " + file + ".";
    }
    // Reached by Html and Xml: 1 report to r.htm reads "Done: 1 report was written to "r.htm"."
    return "Done: " + count + (reports == 1 ? "was" : "were") + " written to " + file + ".";
}

}  // namespace zb::results
