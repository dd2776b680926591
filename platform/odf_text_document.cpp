// The OpenDocument text file; see odf_text_document.h.
#include "platform/odf_text_document.h"

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <memory>
#include <system_error>

namespace zb::platform {

namespace {

namespace fs = std::filesystem;

// Builds a document as XML text in memory and packs it into a zip archive. Adding a line or table
// appends finished markup to body_ and records the paragraph styles it uses by name; contentXml()
// later turns those names into style definitions placed ahead of the body. save() adds the fixed
// styles and manifest parts, writes everything to a temporary file and renames that over the
// target. Saving changes nothing in the object, so more can be appended and saved again.
constexpr const char* kNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " office:version=\"1.2\"";

// Also escapes the double quote, so the result would fit an attribute value as well as element
// text.
std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\r':
            case '\n':
                out += "<text:line-break/>";
                break;
            // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
            // negative there and be dropped as control characters.
            default:
                // Control characters have no place in XML.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
        }
    }
    return out;
}

using ZipHandle = std::unique_ptr<zip_t, void (*)(zip_t*)>;

// The source only borrows the bytes of `data` (the final 0 means libzip does not free them), so
// `data` must stay alive and unchanged until the archive is closed.
bool addEntry(zip_t* za, const char* name, const std::string& data, bool stored) {
    zip_source_t* src = zip_source_buffer(za, data.data(), data.size(), 0);
    if (!src) return false;
    const zip_int64_t index = zip_file_add(za, name, src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // The archive takes over the source only when the add succeeds; after a failure it still
        // has to be freed here.
        zip_source_free(src);
        return false;
    }
    return !stored || zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) == 0;
}

}  // namespace

// The name itself carries the format: a centred 14 point heading is "H14c", a plain 10 point line
// at the start margin "P10l". contentXml() reads it back by position, so both must change
// together. Each name is recorded once.
std::string OdfTextDocument::styleOf(int points, bool centred, bool heading) {
    const std::string name =
        std::string(heading ? "H" : "P") + std::to_string(points) + (centred ? "c" : "l");
    if (std::find(paragraphStyles_.begin(), paragraphStyles_.end(), name) == paragraphStyles_.end())
        paragraphStyles_.push_back(name);
    return name;
}

void OdfTextDocument::addLine(const std::string& text, int points, bool centred, bool heading) {
    body_ += "<text:p text:style-name=\"" + styleOf(points, centred, heading) + "\">" + escaped(text) +
             "</text:p>\n";
}

void OdfTextDocument::addTable(const std::vector<std::vector<std::string>>& rows) {
    // Starting at 1 keeps the repeat count from being 0 when there are no rows or only empty ones.
    std::size_t cols = 1;
    for (const auto& row : rows)
        cols = std::max(cols, row.size());
    const std::string cell = styleOf(10, true, false);
    body_ += "<table:table table:name=\"Table" + std::to_string(++tables_) +
             "\" table:style-name=\"ReportTable\"><table:table-column table:number-columns-repeated=\"" +
             std::to_string(cols) + "\"/>\n";
    for (const auto& row : rows) {
        body_ += "<table:table-row>";
        // Short rows are filled up with empty cells: with rows of 3 and 1 texts, the second gets
        // two empty cells.
        for (std::size_t c = 0; c < cols; ++c)
            body_ +=
                "<table:table-cell table:style-name=\"ReportCell\" office:value-type=\"string\">"
                "<text:p text:style-name=\"" +
                cell + "\">" + (c < row.size() ? escaped(row[c]) : std::string()) +
                "</text:p></table:table-cell>";
        body_ += "</table:table-row>\n";
    }
    body_ += "</table:table>\n";
}

std::string OdfTextDocument::contentXml() const {
    std::string styles;
    for (const std::string& name : paragraphStyles_) {
        const bool heading = name[0] == 'H';
        const bool centred = name.back() == 'c';
        // Drops the first and last letters: "H14c" has 4 characters, so 2 are taken from position
        // 1, giving "14".
        const std::string points = name.substr(1, name.size() - 2);
        styles += "<style:style style:name=\"" + name +
                  "\" style:family=\"paragraph\"><style:paragraph-properties fo:text-align=\"" +
                  (centred ? "center" : "start") + "\"/><style:text-properties fo:font-size=\"" + points +
                  "pt\"" +
                  (heading ? " fo:font-weight=\"bold\" fo:color=\"#0000ff\"" : " fo:color=\"#000000\"") +
                  "/></style:style>\n";
    }
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content") + kNamespaces +
           ">\n<office:automatic-styles>\n" + styles +
           "<style:style style:name=\"ReportTable\" style:family=\"table\"><style:table-properties "
           "table:align=\"center\"/></style:style>\n"
           "<style:style style:name=\"ReportCell\" style:family=\"table-cell\"><style:table-cell-properties "
           "fo:border=\"0.5pt solid #000000\" fo:padding=\"0.03in\"/></style:style>\n"
           "</office:automatic-styles>\n<office:body>\n<office:text>\n" +
           body_ + "</office:text>\n</office:body>\n</office:document-content>\n";
}

// The master page finds its layout by the name "Landscape", so the two occurrences must stay
// equal.
std::string OdfTextDocument::stylesXml() {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles") + kNamespaces +
           ">\n<office:automatic-styles><style:page-layout style:name=\"Landscape\">"
           "<style:page-layout-properties fo:page-width=\"11in\" fo:page-height=\"8.5in\" "
           "style:print-orientation=\"landscape\" fo:margin=\"0.75in\"/></style:page-layout>"
           "</office:automatic-styles>\n<office:master-styles><style:master-page style:name=\"Standard\" "
           "style:page-layout-name=\"Landscape\"/></office:master-styles>\n</office:document-styles>\n";
}

// Lists the package itself and its two XML parts; a part added in save() needs an entry here too.
std::string OdfTextDocument::manifestXml() {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
               "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
               "manifest:version=\"1.2\">\n <manifest:file-entry manifest:full-path=\"/\" "
               "manifest:media-type=\"") +
           kOdfMediaType +
           "\" manifest:version=\"1.2\"/>\n <manifest:file-entry manifest:full-path=\"content.xml\" "
           "manifest:media-type=\"text/xml\"/>\n <manifest:file-entry manifest:full-path=\"styles.xml\" "
           "manifest:media-type=\"text/xml\"/>\n</manifest:manifest>\n";
}

std::string OdfTextDocument::save(const fs::path& file) const {
    if (file.filename().empty()) return "no file name was given";
    // A bare file name has no parent, so "." stands in. The temporary file shares the target's
    // folder because a rename cannot cross file systems.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const fs::path temp = folder / ("." + file.filename().string() + ".tmp" + std::to_string(::getpid()));
    std::error_code ec;
    // Clears a leftover of the same name; a missing one is normal, so the result is ignored.
    fs::remove(temp, ec);
    int err = 0;
    // With zip_discard as the deleter, leaving early drops the archive without writing it.
    ZipHandle za(zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err), zip_discard);
    if (!za) return "the file could not be created";
    // The media type comes first and uncompressed, as readers expect.
    const std::string mediaType = kOdfMediaType;
    // The parts are kept in named variables because the entries point into them until zip_close
    // has run.
    const std::string manifest = manifestXml();
    const std::string content = contentXml();
    const std::string styles = stylesXml();
    const bool added = addEntry(za.get(), "mimetype", mediaType, true) &&
                       addEntry(za.get(), "META-INF/manifest.xml", manifest, false) &&
                       addEntry(za.get(), "content.xml", content, false) &&
                       addEntry(za.get(), "styles.xml", styles, false);
    // The entries' data is read and written only in zip_close, so most write errors show up here.
    // When it fails the archive stays open, which is why za can still be asked for the error and
    // then discarded.
    if (!added || zip_close(za.get()) < 0) {
        // Copied before the reset, as the message belongs to the archive.
        const std::string why = zip_strerror(za.get());
        za.reset();
        fs::remove(temp, ec);
        return why;
    }
    // A successful zip_close has already freed the archive; the deleter must not free it again.
    za.release();  // closed
    fs::rename(temp, file, ec);
    if (ec) {
        // Taken before the removal below overwrites ec.
        const std::string why = ec.message();
        fs::remove(temp, ec);
        return why;
    }
    return {};
}

}  // namespace zb::platform
