// What the printed reports read of the set-up pages: the 59 rule entries of
// the catalogue's controls, their binary order, their marks (the doubling and
// splitting entries always, the losses without a hole card only with that
// rule), the payoffs, the captions as stored; the configuration values; and
// the screen print's pages and placing.
#include "app/setup/logic/report_setup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/setup/logic/main_toolbar.h"
#include "app/setup/logic/screen_print.h"
#include "common/report/report_layout.h"

namespace zb::setup {
namespace report_setup_cases {

// Every rule box cleared, as a set-up with no rule ticked has them.
FormControls clearedControls() {
    FormControls c;
    for (const auto& [id, state] : c.all())
        if ((id.array == Ctl::optx || id.array == Ctl::opte) && state.kind == ControlKind::Check)
            c.setChecked(id, false);
    return c;
}

std::vector<std::string> sortedTexts(const FormControls& c) {
    std::vector<std::string> texts;
    for (const auto& e : report::sortedRuleEntries(collectRuleEntries(c)))
        texts.push_back(e.text);
    return texts;
}

std::ptrdiff_t position(const std::vector<std::string>& texts, const std::string& text) {
    const auto found = std::find(texts.begin(), texts.end(), text);
    EXPECT_NE(found, texts.end()) << text;
    return found - texts.begin();
}

TEST(RuleEntries, FiftyNineEntriesInBinaryOrder) {
    const FormControls c;
    const auto entries = collectRuleEntries(c);
    EXPECT_EQ(entries.size(), 59u);
    const auto texts = sortedTexts(c);
    EXPECT_EQ(texts.front(), "678 pays 0:10");
    EXPECT_EQ(texts[1], "777 pays 0:10");
    EXPECT_EQ(texts.back(), "Zombie");
    EXPECT_LT(position(texts, "AJ Black pays 0:10"), position(texts, "AJ Blackjack pays 0:10"));
    // A sort that ignores case puts these the other way round.
    EXPECT_LT(position(texts, "Blackjack Wins All"), position(texts, "Blackjack pays 15:10"));
    EXPECT_LT(position(texts, "Double Down Rescue"), position(texts, "Double down after split"));
    // A caption's doubled ampersand reads as one; trailing blanks stay as stored.
    position(texts, "Original Bets & Busted (OBBO)");
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Original Bets && Busted (OBBO)"), texts.end());
    position(texts, "Late Surrender ");
    position(texts, "Down Under ");
    // Boxes outside the collected ranges are not listed, nor the program's
    // own option among the rule boxes.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Use modified shoe"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Run low priority"), texts.end());
}

TEST(RuleEntries, DoublingAndSplittingAreAlwaysMarked) {
    const FormControls c = clearedControls();
    const auto entries = collectRuleEntries(c);
    std::vector<std::string> marked;
    for (const auto& e : entries)
        if (e.marked) marked.push_back(e.text);
    ASSERT_EQ(marked.size(), 4u);
    EXPECT_EQ(marked[0].rfind("DD on ", 0), 0u);
    EXPECT_EQ(marked[1].rfind("DD on ", 0), 0u);
    EXPECT_EQ(marked[2], "Split to " + std::to_string(c.value({Ctl::sp, 2})) + " hands");
    EXPECT_EQ(marked[3], "DD on " + std::to_string(c.value({Ctl::sp, 3})) + " cards");
}

TEST(RuleEntries, ALossWithoutAHoleCardIsMarkedOnlyWithThatRule) {
    FormControls c = clearedControls();
    ASSERT_TRUE(c.select({Ctl::OptNH, 2}));
    auto markedLoss = [&] {
        for (const auto& e : collectRuleEntries(c))
            if (e.marked && e.text == "Original Bets Only (OBO)") return true;
        return false;
    };
    EXPECT_FALSE(markedLoss());
    ASSERT_TRUE(c.setChecked({Ctl::optx, 23}, true));
    EXPECT_TRUE(markedLoss());
}

TEST(RuleEntries, BonusesCarryTheirPayoffsInTenths) {
    FormControls c;
    ASSERT_TRUE(c.setText({Ctl::BonusP, 9}, "20"));  // Six card 21
    ASSERT_TRUE(c.setChecked({Ctl::optx, 89}, true));
    const auto entries = collectRuleEntries(c);
    EXPECT_NE(std::find(entries.begin(), entries.end(), report::RuleEntry{true, "Six card 21 pays 20:10"}),
              entries.end());
}

TEST(RuleEntries, TheTableKeepsTrailingBlanks) {
    const std::string text = report::rulesTableText(collectRuleEntries(FormControls{}));
    EXPECT_NE(text.find("Late Surrender |"), std::string::npos);
    // 59 entries: nineteen full rows and a row of two.
    EXPECT_EQ(std::count(text.begin(), text.end(), ';'), 20);
    EXPECT_EQ(text.back(), '|');
}

TEST(ConfigurationValues, TheEightSpinFieldsInTableOrder) {
    FormControls c;
    ASSERT_TRUE(c.setValue({Ctl::sp, 0}, 6));
    ASSERT_TRUE(c.setValue({Ctl::sp, 82}, 3));
    const auto values = reportConfigurationValues(c);
    EXPECT_EQ(values[3], "6");  // decks
    EXPECT_EQ(values[7], "3");  // your seat
}

TEST(ScreenPrint, SixPagesThenTheComplexPageForEachTabInUse) {
    std::vector<std::uint32_t> colours(12, 0);
    EXPECT_EQ(screenPrintPages(colours).size(), 6u);
    colours[1] = colours[4] = colours[9] = kOrange;
    colours[10] = kOrange;  // tab 10 is not captured
    const auto pages = screenPrintPages(colours);
    ASSERT_EQ(pages.size(), 9u);
    EXPECT_EQ(pages[5], (ScreenPrintPage{kTcCalcPage, -1}));
    EXPECT_EQ(pages[6], (ScreenPrintPage{kComplexPage, 1}));
    EXPECT_EQ(pages[8], (ScreenPrintPage{kComplexPage, 9}));
}

TEST(ScreenPrint, NineCapturesTakeFivePagesTwoToAPage) {
    report::ReportDocument doc("set-up screen print", report::PageSize{12240, 15840});
    doc.setUpPage();
    const std::vector<report::ReportPicture> captures(9, report::ReportPicture{600, 400, {1}});
    PrintSetupScreens(doc, "Simulator - Six Deck Game", captures, 15);
    doc.end();
    ASSERT_TRUE(doc.printable());
    EXPECT_EQ(doc.header(), "|Simulator - Six Deck Game");
    EXPECT_EQ(doc.footer(), "Orvanta Simulator ZbData V6.0|");
    int pageBreaks = 0;
    std::vector<report::TwipRect> rects;
    for (const auto& item : doc.items()) {
        if (std::holds_alternative<report::PageBreakItem>(item)) ++pageBreaks;
        if (const auto* p = std::get_if<report::PictureItem>(&item)) rects.push_back(p->rect);
    }
    EXPECT_EQ(pageBreaks, 4);
    ASSERT_EQ(rects.size(), 9u);
    // Centred between the top margin (1000, under the header) and the bottom
    // one (15840 - 770): 1000 + (14070 - 12000 + 100) / 2 = 2085.
    EXPECT_EQ(rects[0], (report::TwipRect{1620, 2085, 10620, 8085}));
    EXPECT_EQ(rects[1], (report::TwipRect{1620, 8185, 10620, 14185}));
    EXPECT_EQ(rects[8], rects[0]);
}

}  // namespace report_setup_cases
}  // namespace zb::setup
