// The program's help: which page of the help collection answers which help
// topic, the order of the contents, and the files the help tools open.
//
// Plain C++. The windows ask for help by topic number (AskUser::showHelp);
// this table turns a number into the page that explains the window. Every
// topic a window uses has exactly one page; a page may answer several topics
// (the pages of one window that share its explanation). Topic 0 is the
// contents. The build tool (tools/make_help) makes the help collection and the
// two manuals from the same table, so a page named here is a page shipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zb::help {

// The contents page; the Contents commands ask for it.
inline constexpr int kContentsTopic = 0;

// The compressed help file and its collection, beside the program.
inline constexpr const char* kHelpCollection = "zbdata6.qhc";
inline constexpr const char* kHelpFile = "zbdata6.qch";
// The namespace and folder of the pages inside the help file.
inline constexpr const char* kHelpNamespace = "org.tolvane.zbdata6";
inline constexpr const char* kHelpFolder = "doc";

// The manuals the start page and the Help menu open, beside the program.
inline constexpr const char* kUsersGuideFile = "ZbDataUsersGuideV6.pdf";
inline constexpr const char* kReferenceManualFile = "ZBDATAReferenceManualV6.pdf";

// Where a page belongs in the contents and the manuals.
enum class Section { Start, Setup, Strategy, Runs, Results, Reference };

struct HelpPage {
    std::string_view name;   // file stem: docs/help/<name>.md, <name>.html in the help file
    std::string_view title;  // its heading, the contents line and the index word
    Section section;
    std::vector<int> topics;  // the topic numbers it answers
};

// Every page, in the order of the contents.
const std::vector<HelpPage>& helpPages();

// The page that answers `topic`; nothing for a number no window uses.
const HelpPage* pageOfTopic(int topic);

// The page called `name`; nothing when there is none.
const HelpPage* pageNamed(std::string_view name);

// The caption of a section in the contents and the manuals.
std::string_view sectionTitle(Section section);

// "qthelp://org.tolvane.zbdata6/doc/<name>.html"
std::string pageUrl(const HelpPage& page);

// What the help tools say when the help collection is not where it should be:
// "Help not Opened: <file> is not in the program folder <folder>."
std::string missingHelpText(const std::string& file, const std::string& folder);

}  // namespace zb::help
