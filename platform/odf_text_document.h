// A word-processor document written as an OpenDocument text file (".odt"),
// standing in for the word processor a report is sent to: the program
// cannot drive one, so it writes the document itself and lets the desktop
// open it with its own word processor.
//
// The document is built by appending: formatted lines (bold and blue or
// plain, a size in points, centred or not) and tables of texts. Its pages
// are landscape. save() writes the whole document so far, atomically (to a
// file beside the target, then renamed over it): a failed save leaves the
// file as it was and says why. Texts are UTF-8 and escaped for XML.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zb::platform {

class OdfTextDocument {
public:
    // A line of its own: bold blue "heading" type, or plain.
    void addLine(const std::string& text, int points, bool centred, bool heading);
    // A table, centred, every cell bordered; rows may differ in length (the
    // table takes the longest).
    void addTable(const std::vector<std::vector<std::string>>& rows);
    bool empty() const { return body_.empty(); }

    // The three parts of the file.
    std::string contentXml() const;
    static std::string stylesXml();
    static std::string manifestXml();

    // Writes the document to `file`; returns "" or why it failed.
    std::string save(const std::filesystem::path& file) const;

private:
    std::string styleOf(int points, bool centred, bool heading);
    std::string body_;
    std::vector<std::string> paragraphStyles_;  // automatic styles, by name
    int tables_ = 0;
};

inline constexpr const char* kOdfMediaType = "application/vnd.oasis.opendocument.text";

}  // namespace zb::platform
