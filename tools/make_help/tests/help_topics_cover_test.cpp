// Every help topic the program's windows ask for has a page, every page of the
// table is written, and every link between pages leads to a page. The topics
// are gathered from the sources themselves (the named topic constants, the
// windows' "helpContext" properties, the direct requests) and from the two
// functions that work a page's topic out, so a window that gains a topic
// without a page fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// The topic numbers written in the program's sources (tests left out).
std::map<int, std::string> topicsInSources() {
    const std::regex patterns[] = {
        std::regex(R"(constexpr\s+int\s+k\w*Help\w*\s*=\s*(\d+)\s*;)"),
        std::regex(R"(setProperty\("helpContext",\s*(\d+)\))"),
        std::regex(R"(showHelp\((\d+)\))"),
    };
    std::map<int, std::string> found;
    for (const char* area : {"app", "common", "platform"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kSource / area)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
            if (path.string().find("/tests/") != std::string::npos) continue;
            const std::string text = readAll(path);
            for (const std::regex& pattern : patterns)
                for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
                     ++it)
                    found.emplace(std::stoi((*it)[1].str()), fs::relative(path, kSource).string());
        }
    }
    return found;
}

TEST(HelpTopics, EveryTopicTheWindowsUseHasAPage) {
    std::map<int, std::string> used = topicsInSources();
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
