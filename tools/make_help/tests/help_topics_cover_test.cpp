// Every help topic the program's windows ask for has a page, every page of the
// table is written, and every link between pages leads to a page. The topics
// are gathered from the sources themselves (the named topic constants, the
// windows' "helpContext" properties, the direct requests) and from the two
// functions that work a page's topic out, so a window that gains a topic
// without a page fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "app/setup/logic/control_catalogue.h"
#include "app/setup/logic/main_toolbar.h"
#include "app/strategy/logic/bet_editor.h"
#include "common/ask/ask_user.h"
#include "common/help/help_topics.h"
#include "tools/make_help/help_book.h"

namespace {

namespace fs = std::filesystem;
const fs::path kSource = ZB_SOURCE_DIR;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The topic numbers written in the program's sources (tests left out), each
// with every source that writes it; the sources are read once.
const std::set<std::pair<std::string, int>>& topicsBySource() {
    static const std::set<std::pair<std::string, int>> found = [] {
        const std::regex patterns[] = {
            std::regex(R"(constexpr\s+int\s+k\w*Help\w*\s*=\s*(\d+)\s*;)"),
            std::regex(R"(setProperty\("helpContext",\s*(\d+)\))"),
            std::regex(R"(showHelp\((\d+)\))"),
        };
        std::set<std::pair<std::string, int>> pairs;
        for (const char* area : {"app", "common", "platform"}) {
            for (const auto& entry : fs::recursive_directory_iterator(kSource / area)) {
                const fs::path& path = entry.path();
                if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h"))
                    continue;
                if (path.string().find("/tests/") != std::string::npos) continue;
                const std::string text = readAll(path);
                for (const std::regex& pattern : patterns)
                    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
                         it != std::sregex_iterator(); ++it)
                        pairs.emplace(fs::relative(path, kSource).string(), std::stoi((*it)[1].str()));
            }
        }
        return pairs;
    }();
    return found;
}

TEST(HelpTopics, EveryTopicTheWindowsUseHasAPage) {
    std::multimap<int, std::string> used;
    for (const auto& [where, topic] : topicsBySource())
        used.emplace(topic, where);
    // The scan sees the windows it must: the set-up window, the results
    // window, the batch window and the playing-strategy editor's constants.
    for (int known : {56, 69, 2200, 40}) EXPECT_TRUE(used.count(known)) << known;
    for (int page = zb::setup::kSetupPage; page <= zb::setup::kComplexPage; ++page)
        used.emplace(zb::setup::pageHelpTopic(page), "the set-up window's page " + std::to_string(page));
    for (int page = zb::strategy::kBasicPage; page <= zb::strategy::kNullPage; ++page)
        used.emplace(zb::strategy::betPageHelpTopic(page), "the betting editor's page " + std::to_string(page));
    used.emplace(zb::kHelpContentsTopic, "the Contents commands");
    for (const auto& [topic, where] : used)
        EXPECT_NE(zb::help::pageOfTopic(topic), nullptr) << "help topic " << topic << " of " << where;
}

// Each window opens the page that explains it, not another window's: every
// topic a window's source asks for is listed here with the page it must
// open, and a topic that appears in a source without a line here fails.
TEST(HelpTopics, EachWindowOpensItsOwnPage) {
    const struct {
        const char* source;
        int topic;
        const char* page;
    } windows[] = {
        {"app/quillam/viewer/bet_report.h", 104, "batch_bet_report"},
        {"app/quillam/viewer/viewer_toolbar.h", 102, "batch_viewer"},
        {"app/quillam/viewer/viewer_toolbar.h", 103, "batch_summary"},
        {"app/quillam/viewer/viewer_toolbar.h", 104, "batch_bet_report"},
        {"app/quillam/viewer/viewer_toolbar.h", 550, "batch_viewer"},
        {"app/quillam/widgets/frm_quillam.cpp", 111, "quillam_primer"},
        {"app/quillam/widgets/frm_yelto.cpp", 132, "conditions_lookup"},
        {"app/quillam/widgets/pnl_summ.h", 103, "batch_summary"},
        {"app/quillam/widgets/viewer_dialogs.h", 221, "batch_viewer"},
        {"app/results/widgets/frmbiglog.cpp", 556, "log_viewer"},
        {"app/results/widgets/frmgraphs.cpp", 2400, "graphs_window"},
        {"app/results/widgets/frmsimout.cpp", 69, "results_window"},
        {"app/results/widgets/frmsimout.cpp", 79, "report_dialog"},
        {"app/run/logic/batch_dialog.h", 2200, "batch"},
        {"app/run/logic/multi_stats_tools.h", 2300, "multi_stats"},
        {"app/run/widgets/frminc.cpp", 2100, "multi_sim_rules"},
        {"app/setup/widgets/frmcinf.cpp", 218, "setup_complex"},
        {"app/setup/widgets/frmsim.cpp", 56, "main_window"},
        {"app/shuffle/widgets/frmstan.cpp", 229, "shuffle_designer"},
        {"app/shuffle/widgets/frmstd.cpp", 202, "shuffle_designer"},
        {"app/shuffle/widgets/frmstdef.cpp", 193, "shuffle_designer"},
        {"app/shuffle/widgets/frmstrip.cpp", 228, "shuffle_designer"},
        {"app/shuffle/widgets/frmstsel.cpp", 199, "shuffle_designer"},
        {"app/shuffle/widgets/shuffle_dialogs.cpp", 193, "shuffle_designer"},
        {"app/shuffle/widgets/tracking_window.cpp", 296, "shuffle_tracking"},
        {"app/shuffle/widgets/tracking_window.cpp", 383, "shuffle_tracking"},
        {"app/strategy/logic/bet_editor.cpp", 21, "bet_attach"},
        {"app/strategy/logic/bet_editor.cpp", 34, "bet_open"},
        {"app/strategy/logic/bet_editor.cpp", 359, "bet_wong_only"},
        {"app/strategy/logic/play_editor.h", 40, "play_open"},
        {"app/strategy/logic/play_editor.h", 41, "play_type"},
        {"app/strategy/logic/play_editor.h", 88, "play_counts"},
        {"app/strategy/logic/play_editor.h", 89, "play_insurance"},
        {"app/strategy/logic/play_editor.h", 212, "play_groups"},
        {"app/strategy/logic/play_editor.h", 231, "play_primer"},
        {"app/strategy/widgets/attach_strategy_window.cpp", 53, "setup_playing"},
        {"app/strategy/widgets/composition_editor.cpp", 231, "play_primer"},
        {"app/strategy/widgets/custom_rule_window.cpp", 2500, "custom_bonuses"},
        {"app/strategy/widgets/multi_strategy_windows.cpp", 53, "setup_playing"},
        {"app/strategy/widgets/multi_strategy_windows.cpp", 54, "setup_betting"},
        {"app/strategy/widgets/quillam_option_windows.cpp", 111, "quillam_primer"},
        {"app/strategy/widgets/table_set_chooser_window.cpp", 212, "play_groups"},
        {"app/tools/logic/calculators_frame.cpp", 91, "calculators"},
        {"app/tools/widgets/chart_window.cpp", 121, "chart_window"},
        {"app/tools/widgets/spreadsheet_commands.cpp", 71, "spreadsheet"},
        {"app/tools/widgets/spreadsheet_commands.cpp", 96, "spreadsheet_functions"},
        {"common/ask/ask_user.h", 0, "contents"},
    };
    std::set<std::pair<std::string, int>> listed;
    for (const auto& w : windows) {
        listed.emplace(w.source, w.topic);
        const zb::help::HelpPage* page = zb::help::pageOfTopic(w.topic);
        ASSERT_NE(page, nullptr) << w.source << " topic " << w.topic;
        EXPECT_EQ(page->name, w.page) << w.source << " topic " << w.topic;
    }
    for (const auto& found : topicsBySource())
        EXPECT_TRUE(listed.count(found)) << found.first << " asks for topic " << found.second
                                         << ": list it with the page that explains the window";
}

TEST(HelpTopics, NoTopicHasTwoPagesAndTheContentsAreTopicZero) {
    std::map<int, std::string> owner;
    for (const zb::help::HelpPage& page : zb::help::helpPages())
        for (int topic : page.topics)
            EXPECT_TRUE(owner.emplace(topic, std::string(page.name)).second)
                << topic << " in " << owner[topic] << " and " << page.name;
    EXPECT_EQ(zb::help::kContentsTopic, zb::kHelpContentsTopic);
    EXPECT_EQ(zb::help::pageOfTopic(zb::help::kContentsTopic)->name, "contents");
    EXPECT_EQ(zb::help::pageOfTopic(12345), nullptr);
    EXPECT_EQ(zb::help::kUsersGuideFile, std::string(zb::setup::kUsersGuide));
    EXPECT_EQ(zb::help::kReferenceManualFile, std::string(zb::setup::kReferenceManual));
}

TEST(HelpTopics, EveryPageIsWrittenAndItsLinksLeadToPages) {
    const std::vector<zb::help::PageSource> pages = zb::help::readPages((kSource / "docs/help").string());
    ASSERT_EQ(pages.size(), zb::help::helpPages().size());
    std::set<std::string> linked;
    for (const zb::help::PageSource& page : pages) {
        for (const std::string& target : zb::help::linkTargets(page.markdown)) {
            EXPECT_NE(zb::help::pageNamed(target), nullptr) << page.name << " links to " << target;
            linked.insert(target);
        }
        // A page explains its window: more than a heading and a line.
        EXPECT_GT(page.markdown.size(), 400u) << page.name;
    }
    // Every page can be reached from another one.
    for (const zb::help::HelpPage& page : zb::help::helpPages()) {
        if (page.name != "contents") {
            EXPECT_TRUE(linked.count(std::string(page.name))) << page.name;
        }
    }
    // No page is written that the table does not name.
    for (const auto& entry : fs::directory_iterator(kSource / "docs/help")) {
        if (entry.path().extension() == ".md") {
            EXPECT_NE(zb::help::pageNamed(entry.path().stem().string()), nullptr) << entry.path();
        }
    }
}

// A set-up page is called in the help and the manuals what its tool on the
// set-up window's tool bar reads: in its page's heading and in every link
// that names it a page. (The Complex page, whose tool reads Nuances, is
// called by the heading it shows, Complex Settings.)
TEST(HelpTopics, TheSetupPagesAreCalledAsTheirToolsRead) {
    const std::vector<zb::help::PageSource> pages = zb::help::readPages((kSource / "docs/help").string());
    int pagesChecked = 0;
    for (const zb::setup::Tool& tool : zb::setup::mainToolBar().tools) {
        const std::optional<int> shown = zb::setup::pageForTool(tool.name);
        if (!shown || *shown == zb::setup::kComplexPage) continue;
        const zb::help::HelpPage* page = zb::help::pageOfTopic(zb::setup::pageHelpTopic(*shown));
        ASSERT_NE(page, nullptr) << tool.caption;
        ++pagesChecked;
        EXPECT_EQ(std::string(page->title).rfind(tool.caption + " Page: ", 0), 0u)
            << page->title << " for the tool " << tool.caption;
        const std::regex link(R"(\[([^\]]*) page\]\()" + std::string(page->name) + R"(\.md\))");
        for (const zb::help::PageSource& source : pages)
            for (auto it = std::sregex_iterator(source.markdown.begin(), source.markdown.end(), link);
                 it != std::sregex_iterator(); ++it)
                EXPECT_EQ((*it)[1].str(), tool.caption) << source.name << ": " << (*it)[0].str();
        EXPECT_EQ(readAll(kSource / "docs/help" / (std::string(page->name) + ".md"))
                      .rfind("# " + std::string(page->title) + "\n", 0),
                  0u)
            << page->name;
    }
    EXPECT_EQ(pagesChecked, 7) << "Setup, Rules, Payoffs, Playing, Betting, TC Calc., Indexes";
}

// The contents list every section once, with each of its pages once, in
// the contents page and in the help window's contents alike.
TEST(HelpTopics, TheContentsNameEachSectionOnce) {
    const std::vector<zb::help::PageSource> pages = zb::help::readPages((kSource / "docs/help").string());
    const std::string contents = pages.front().markdown;
    ASSERT_EQ(pages.front().name, "contents");
    const std::string project = zb::help::helpProject(pages).toStdString();
    const auto count = [](const std::string& text, const std::string& part) {
        int n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
            ++n;
        return n;
    };
    using zb::help::Section;
    for (const Section section : {Section::Start, Section::Setup, Section::Strategy, Section::Runs,
                                  Section::Results, Section::Reference}) {
        const std::string title(zb::help::sectionTitle(section));
        EXPECT_EQ(count(contents, "\n## " + title + "\n"), 1) << title;
        EXPECT_EQ(count(project, "<section title=\"" + title + "\""), 1) << title;
    }
    for (const zb::help::HelpPage& page : zb::help::helpPages()) {
        if (page.name == "contents") continue;
        EXPECT_EQ(count(contents, "](" + std::string(page.name) + ".md)\n"), 1) << page.name;
        const std::regex line("<section title=\"[^\"]*\" ref=\"" + std::string(page.name) + "\\.html\"/>");
        EXPECT_EQ(
            std::distance(std::sregex_iterator(project.begin(), project.end(), line), std::sregex_iterator()),
            1)
            << page.name;
    }
}

TEST(HelpTopics, LinksArePointedAtTheHtmlPages) {
    const struct {
        const char* markdown;
        std::vector<std::string> targets;
        const char* html;
    } cases[] = {
        {"See [the rules](setup_rules.md).", {"setup_rules"}, "See [the rules](setup_rules.html)."},
        {"[a](figures.md#se) and [b](batch.md)", {"figures", "batch"}, "[a](figures.html#se) and [b](batch.html)"},
        {"[site](https://example.org/x.md) stays", {}, "[site](https://example.org/x.md) stays"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zb::help::linkTargets(c.markdown), c.targets) << c.markdown;
        EXPECT_EQ(zb::help::withHtmlLinks(c.markdown), c.html) << c.markdown;
    }
}

}  // namespace
