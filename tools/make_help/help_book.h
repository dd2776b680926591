// Turns the help pages (Markdown, docs/help/<name>.md, one per entry of the
// topic table) into what the program ships: the pages as HTML with the
// project files qhelpgenerator makes the help file and its collection from,
// and the two manuals as PDF.
//
// The contents page gets the grouped list of every page appended, and the
// page of topic numbers is written from the table, so neither can fall
// behind it. A link to another page is written "[text](name.md)"; a line
// "<!-- index: word, word -->" adds words to the help file's index.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

namespace zb::help {

struct PageSource {
    std::string name;
    std::string title;
    std::string markdown;            // as written, with the index line taken out
    std::vector<std::string> index;  // the words of its index line
    std::string folder;              // the folder it was read from
};

// The pictures of the windows a page shows, written "![text](../screenshots/
// <file>.png)" beside the pages: their file names, in order. The help file
// carries them in its folder "screenshots", the manuals draw them in place.
inline constexpr const char* kPictureFolder = "screenshots";
std::vector<std::string> pictureFiles(const std::string& markdown);

// Reads every page of the table from `folder`. Throws std::runtime_error
// naming a page that is missing or has no heading.
std::vector<PageSource> readPages(const std::string& folder);

// The page names "[text](name.md)" links of `markdown` point to, in order.
std::vector<std::string> linkTargets(const std::string& markdown);

// A page's Markdown with its links pointing at the HTML pages and its
// pictures at the help file's picture folder.
std::string withHtmlLinks(const std::string& markdown);

// The page as the help file shows it.
QString pageHtml(const PageSource& page);

// The help project (.qhp), with every page and picture, and the collection
// project (.qhcp).
QString helpProject(const std::vector<PageSource>& pages);
QString collectionProject();

// Writes a manual: its title, then the chosen pages one after another, each on
// a new sheet, links shown as their text. Returns false when the PDF could
// not be written.
enum class Manual { UsersGuide, ReferenceManual };
bool writeManual(Manual manual, const std::vector<PageSource>& pages, const QString& file);
// The heading of a manual's first sheet.
QString manualTitle(Manual manual);

}  // namespace zb::help
