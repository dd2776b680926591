// The help pages made into the help project and the manuals; see help_book.h.
#include "tools/make_help/help_book.h"

#include <QDir>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "common/sheet/function_help.h"
#include "common/help/help_topics.h"

namespace zb::help {
namespace {

// Counts only at the very start of a line. What follows, up to the closing mark, is a
// comma-separated list of index words.
constexpr const char* kIndexLineStart = "<!-- index:";
constexpr const char* kGeneratedTopicPage = "topic_numbers";
// The page of the spreadsheet's functions, from the evaluator's table.
constexpr const char* kGeneratedFunctionsPage = "spreadsheet_functions";
constexpr int kBodyPointSize = 10;
constexpr double kMarginMillimetres = 18.0;

// A picture beside the pages: "](../screenshots/<file>.png)".
const std::regex& picturePattern() {
    // Kept static because a regex iterator holds a pointer to its pattern, which must outlive the
    // loops that use it. Group 1 is the bare file name; the match starts at "](", so the text of
    // the picture is left alone.
    static const std::regex pattern(R"(\]\(\.\./screenshots/([A-Za-z0-9_-]+\.png)\))");
    return pattern;
}

const std::regex& linkPattern() {
    // Group 1 is the page name and group 2 the optional anchor with its "#". Only lower-case
    // letters, digits and underscores match, so a page named otherwise would keep its .md link and
    // be missing from linkTargets.
    static const std::regex pattern(R"(\]\(([a-z0-9_]+)\.md(#[A-Za-z0-9_-]*)?\))");
    return pattern;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives the same empty text as an empty one; readPages reports
    // both with one message. Reading in binary leaves any carriage returns in the text.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Carriage returns are trimmed with the blanks, since a page with Windows line ends still carries
// one at the end of each line split off by getline.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits at commas alone, so an entry may hold several words: "shoe, ,hole card" gives "shoe" and
// "hole card", the blank entry being dropped.
std::vector<std::string> splitWords(const std::string& list) {
    std::vector<std::string> words;
    std::istringstream in(list);
    for (std::string word; std::getline(in, word, ',');)
        if (const std::string w = trimmed(word); !w.empty()) words.push_back(w);
    return words;
}

// The contents list, the tree of the help project and the chapters of the manuals follow this
// order. A section left out here would lose its pages from those three, although readPages would
// still read them.
constexpr Section kSectionOrder[] = {Section::Start, Section::Setup,   Section::Strategy,
                                     Section::Runs,  Section::Results, Section::Reference};

// The pages of a section, in the order of the table; the contents page is
// no page of its own contents.
std::vector<const HelpPage*> pagesOf(Section section) {
    // The pointers lead into the table behind helpPages(), so that table must outlive the list.
    std::vector<const HelpPage*> pages;
    for (const HelpPage& page : helpPages())
        if (page.section == section && page.name != "contents") pages.push_back(&page);
    return pages;
}

// The grouped list of every page, as the contents page ends: each section
// once, with every page of it.
std::string contentsList() {
    std::string list;
    for (const Section section : kSectionOrder) {
        const std::vector<const HelpPage*> pages = pagesOf(section);
        // A section without pages gets no heading. The links are written with .md like those in
        // the pages, so withHtmlLinks and asManualChapter treat them alike.
        if (pages.empty()) continue;
        list += "\n## " + std::string(sectionTitle(section)) + "\n\n";
        for (const HelpPage* page : pages)
            list += "- [" + std::string(page->title) + "](" + std::string(page->name) + ".md)\n";
    }
    return list;
}

// The page of topic numbers, from the table.
std::string topicNumbersPage() {
    std::string text = std::string("# ") + std::string(pageNamed(kGeneratedTopicPage)->title) + "\n\n";
    text += "Every window and dialog asks for its help by a number, its help topic. Pressing F1 or choosing a "
            "Help command opens the page that answers the window's topic. This table lists the numbers and "
            "their pages.\n\n| Topic | Page |\n|---:|---|\n";
    // The map sorts the topics by number. If two pages claim the same topic, the one later in the
    // table wins, because the assignment replaces the earlier entry.
    std::map<int, const HelpPage*> byNumber;
    for (const HelpPage& page : helpPages())
        for (int topic : page.topics) byNumber[topic] = &page;
    for (const auto& [topic, page] : byNumber)
        text += "| " + std::to_string(topic) + " | [" + std::string(page->title) + "](" + std::string(page->name) +
                ".md) |\n";
    return text;
}

// Works character by character, so an ampersand it has just written is not escaped again. The
// double quote is covered because the results stand inside double-quoted attributes.
std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// The "## " headings of a page: each one an index word.
std::vector<std::string> headingsOf(const std::string& markdown) {
    std::vector<std::string> headings;
    std::istringstream in(markdown);
    // Deeper headings do not match: in "### " the third character is "#" where a blank is wanted.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("## ", 0) == 0) headings.push_back(trimmed(line.substr(3)));
    return headings;
}

// A page inside a manual: one level down under the manual's title, links
// shown as their text.
std::string asManualChapter(const std::string& markdown) {
    // Turns "[Runs](runs.md#top)" into "Runs", since a chapter in a printed manual has no other
    // page file to open. Pictures keep their targets, which end in .png, for writeManual to
    // resolve.
    static const std::regex link(R"(\[([^\]]+)\]\([a-z0-9_]+\.md(#[A-Za-z0-9_-]*)?\))");
    std::string text = std::regex_replace(markdown, link, "$1");
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // One more "#" makes the page's own title a level 2 heading, which is the level
        // writeManual looks for when it starts a new sheet, and moves the page's sections to level
        // 3.
        if (!line.empty() && line[0] == '#') line = "#" + line;
        out += line + "\n";
    }
    return out;
}

// The two manuals overlap: a page on setup, runs or results goes into both, while strategy and
// reference pages go into the reference manual alone. The getting_started page is kept out of the
// reference manual by name.
bool inManual(Manual manual, const HelpPage& page) {
    if (page.name == "contents") return false;
    if (manual == Manual::UsersGuide)
        return page.section != Section::Reference && page.section != Section::Strategy;
    return page.name != "getting_started";
}

}  // namespace

// Returns the pages in the order of the table and throws at the first one that is missing, empty
// or without a heading. Each page remembers the folder, from which writeManual later finds the
// pictures.
std::vector<PageSource> readPages(const std::string& folder) {
    std::vector<PageSource> pages;
    for (const HelpPage& entry : helpPages()) {
        PageSource page{std::string(entry.name), std::string(entry.title), {}, {}, folder};
        std::string text;
        // The two generated pages are built in memory, so a file of the same name in the folder is
        // not read. Their text then goes through the same steps as the others and needs a "# "
        // heading too.
        if (entry.name == kGeneratedTopicPage) {
            text = topicNumbersPage();
        } else if (entry.name == kGeneratedFunctionsPage) {
            text = zb::sheet::functionsHelpPage(entry.title);
        } else {
            text = readFile(folder + "/" + page.name + ".md");
            if (text.empty()) throw std::runtime_error("the help page " + page.name + ".md is missing or empty");
        }
        std::istringstream in(text);
        std::string kept;
        bool headed = false;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(kIndexLineStart, 0) == 0) {
                // "<!-- index: shoe, decks -->" adds "shoe" and "decks" to the index, and the line
                // itself is left out of the text. Several such lines add up. Without a closing
                // mark the rest of the line is taken, because substr stops at the end of the
                // string.
                const auto end = line.find("-->");
                for (const std::string& word :
                     splitWords(line.substr(std::string(kIndexLineStart).size(), end - std::string(kIndexLineStart).size())))
                    page.index.push_back(word);
                continue;
            }
            // Only a first-level heading counts; "## " does not, as its second character is not a
            // blank.
            if (!headed && line.rfind("# ", 0) == 0) headed = true;
            kept += line + "\n";
        }
        if (!headed) throw std::runtime_error("the help page " + page.name + ".md has no heading");
        // The list is added to the stored text, so its section titles also become index words of
        // the contents page through headingsOf.
        if (entry.name == "contents") kept += contentsList();
        page.markdown = kept;
        pages.push_back(std::move(page));
    }
    return pages;
}

// Gives the page names without .md or anchor, in the order of the text; a page linked twice
// appears twice.
std::vector<std::string> linkTargets(const std::string& markdown) {
    std::vector<std::string> targets;
    for (auto it = std::sregex_iterator(markdown.begin(), markdown.end(), linkPattern());
         it != std::sregex_iterator(); ++it)
        targets.push_back((*it)[1].str());
    return targets;
}

std::string withHtmlLinks(const std::string& markdown) {
    // The anchor is carried over: "](runs.md#top)" becomes "](runs.html#top)". A link without one
    // leaves group 2 empty, which adds nothing.
    const std::string linked = std::regex_replace(markdown, linkPattern(), "]($1.html$2)");
    return std::regex_replace(linked, picturePattern(), std::string("](") + kPictureFolder + "/$1)");
}

// A picture used twice is returned twice; helpProject drops the repeats when it lists the files.
std::vector<std::string> pictureFiles(const std::string& markdown) {
    std::vector<std::string> files;
    for (auto it = std::sregex_iterator(markdown.begin(), markdown.end(), picturePattern());
         it != std::sregex_iterator(); ++it)
        files.push_back((*it)[1].str());
    return files;
}

QString pageHtml(const PageSource& page) {
    QTextDocument document;
    // The links are rewritten before the Markdown is parsed, so that the finished HTML points at
    // the .html names and the picture folder that helpProject lists.
    document.setMarkdown(QString::fromStdString(withHtmlLinks(page.markdown)));
    document.setMetaInformation(QTextDocument::DocumentTitle, QString::fromStdString(page.title));
    return document.toHtml();
}

// Builds the project from two sources: the tree of contents from the page table, the keywords and
// the file list from the pages passed in. The two agree when the pages come from readPages, which
// covers the whole table.
QString helpProject(const std::vector<PageSource>& pages) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QtHelpProject version=\"1.0\">\n";
    xml += std::string("  <namespace>") + kHelpNamespace + "</namespace>\n";
    xml += std::string("  <virtualFolder>") + kHelpFolder + "</virtualFolder>\n";
    xml += "  <filterSection>\n    <toc>\n";
    xml += "      <section title=\"" + xmlEscaped(std::string(pageNamed("contents")->title)) +
           "\" ref=\"contents.html\">\n";
    for (const Section section : kSectionOrder) {
        // This local list hides the argument of the same name inside the loop; the loops after it
        // use the argument again.
        const std::vector<const HelpPage*> pages = pagesOf(section);
        if (pages.empty()) continue;
        // A section opens the contents page, so that a page's own line is
        // the one marked when the page is shown.
        xml += "        <section title=\"" + xmlEscaped(std::string(sectionTitle(section))) +
               "\" ref=\"contents.html#section" + std::to_string(static_cast<int>(section)) + "\">\n";
        for (const HelpPage* page : pages)
            xml += "          <section title=\"" + xmlEscaped(std::string(page->title)) + "\" ref=\"" +
                   std::string(page->name) + ".html\"/>\n";
        xml += "        </section>\n";
    }
    xml += "      </section>\n    </toc>\n    <keywords>\n";
    for (const PageSource& page : pages) {
        const std::string ref = page.name + ".html";
        // The entry is used without a check, so the name of every page passed in must be in the
        // page table.
        const HelpPage* entry = pageNamed(page.name);
        xml += "      <keyword name=\"" + xmlEscaped(page.title) + "\" ref=\"" + ref + "\"/>\n";
        // The id, such as "topic12" for topic 12, is a fixed name by which the help engine can
        // look the page up; the name beside it is what a reader sees in the index.
        for (int topic : entry->topics)
            xml += "      <keyword name=\"Help topic " + std::to_string(topic) + "\" id=\"topic" +
                   std::to_string(topic) + "\" ref=\"" + ref + "\"/>\n";
        for (const std::string& word : headingsOf(page.markdown))
            xml += "      <keyword name=\"" + xmlEscaped(word) + "\" ref=\"" + ref + "\"/>\n";
        for (const std::string& word : page.index)
            xml += "      <keyword name=\"" + xmlEscaped(word) + "\" ref=\"" + ref + "\"/>\n";
    }
    xml += "    </keywords>\n    <files>\n";
    // Remembers the pictures already listed, so one shown on several pages is entered in the
    // project once.
    std::set<std::string> pictures;
    for (const PageSource& page : pages) {
        xml += "      <file>" + page.name + ".html</file>\n";
        for (const std::string& picture : pictureFiles(page.markdown))
            if (pictures.insert(picture).second)
                xml += "      <file>" + std::string(kPictureFolder) + "/" + picture + "</file>\n";
    }
    xml += "    </files>\n  </filterSection>\n</QtHelpProject>\n";
    return QString::fromStdString(xml);
}

QString collectionProject() {
    // Cuts the four characters of the extension, dot included, off the help file's name; the
    // template adds .qhp for the project and .qch for the finished file.
    const QString stem = QString(kHelpFile).chopped(4);
    return QString(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QHelpCollectionProject version=\"1.0\">\n"
               "  <assistant><title>ZbData Help</title><startPage>qthelp://%1/%2/contents.html</startPage>"
               "</assistant>\n"
               "  <docFiles>\n    <generate>\n      <file><input>%3.qhp</input><output>%3.qch</output></file>\n"
               "    </generate>\n    <register>\n      <file>%3.qch</file>\n    </register>\n  </docFiles>\n"
               "</QHelpCollectionProject>\n")
        .arg(kHelpNamespace, kHelpFolder, stem);
}

QString manualTitle(Manual manual) {
    return manual == Manual::UsersGuide ? "ZbData Users Guide" : "ZbData Reference Manual";
}

// Joins the chapters into one Markdown text, lets QTextDocument lay it out and prints it as a PDF.
// The pictures are resolved before the text is parsed, the page breaks set after it, since they
// need finished blocks.
bool writeManual(Manual manual, const std::vector<PageSource>& pages, const QString& file) {
    // The manual's title is the one level 1 heading; asManualChapter moves the page titles below
    // it.
    std::string text = "# " + manualTitle(manual).toStdString() + "\n\n";
    text += manual == Manual::UsersGuide
                ? "This guide walks through the program the way a new user meets it: the start page, setting up a "
                  "simulation page by page, running it, reading its results and keeping it in the archive.\n"
                : "This manual describes every window and dialog of the program, the playing and betting strategy "
                  "editors, the figures the results show and the help topic of each window.\n";
    // The chapters follow the contents.
    for (const Section section : kSectionOrder)
        for (const HelpPage* entry : pagesOf(section))
            for (const PageSource& page : pages)
                if (page.name == entry->name && inManual(manual, *entry))
                    text += "\n" + asManualChapter(page.markdown);
    // The pictures are read from beside the pages, by their whole path.
    if (!pages.empty()) {
        // The folder of the first page serves for the whole text, so the pages must come from one
        // folder. kPictureFolder has to name the folder that the pages call ../screenshots.
        const QString pictures =
            QDir(QString::fromStdString(pages.front().folder) + "/../" + kPictureFolder).absolutePath();
        // Whole file addresses are needed because the text, once joined, has no location of its
        // own from which a relative path could be followed.
        text = std::regex_replace(text, picturePattern(),
                                  "](" + QUrl::fromLocalFile(pictures).toString().toStdString() + "/$1)");
    }

    QTextDocument document;
    QFont font("Liberation Serif");
    font.setPointSize(kBodyPointSize);
    document.setDefaultFont(font);
    document.setMarkdown(QString::fromStdString(text));
    // Each chapter starts a new sheet.
    QTextCursor cursor(&document);
    bool first = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Level 2 is a chapter title; the manual's title is level 1 and the sections within a
        // chapter are level 3 or deeper.
        if (block.blockFormat().headingLevel() != 2) continue;
        // The first chapter gets no break, so it follows the title and the introduction on the
        // same sheet.
        if (first) {
            first = false;
            continue;
        }
        // Starts from a copy of the block's own format, because setBlockFormat replaces the whole
        // of it and a fresh one would lose the heading level and spacing. The change adds or
        // removes no blocks, so the walk can go on.
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }

    QPdfWriter writer(file);
    writer.setTitle(manualTitle(manual));
    writer.setCreator("ZbData");
    // Size and margins have to be set before printing: the document has no page size of its own
    // and is divided to fit the writer's sheet.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                          QPageLayout::Millimeter);
    document.print(&writer);
    return true;
}

}  // namespace zb::help
