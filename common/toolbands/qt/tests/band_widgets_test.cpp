// The Qt builder of tool bands: every click comes back as its tool's command
// (the window's enum) and tag, check marks follow their rule, and the bars,
// menus, separators, shortcuts, lists and the menu bar are built as the
// description says.
#include "common/toolbands/qt/band_widgets.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "common/services/qt/tests/fake_desktop.h"

namespace {

using namespace zb::bands;

enum class Demo { Open, Pick, Mark, Pressed, SortMenu, ByName, Updates, Help };

// "open" and "Mark" stand in both the bar and the File menu, so a lookup by name differs from one
// by band and name. SortMenu is opened from two places and mnuHelp from none, which decides what
// the menu bar must show.
BandSet demoBands() {
    Tool pick = button(Demo::Pick, "Pick", "Pick");
    // Differs from the tag 0 that the other tools report, so a lost tag shows up.
    pick.tag = 220;
    pick.shortcut = "Ctrl+T";
    Tool mark = button(Demo::Mark, "Mark", "Mark");
    mark.check = CheckRule::Toggles;
    mark.separatorBefore = true;
    Tool pressed = button(Demo::Pressed, "Pressed", "Pressed");
    pressed.check = CheckRule::SetByWindow;
    Tool updates = button(Demo::Updates, "Updates", "Updates", "Refresh");
    // button() fills in command, name, caption and tip; changing the kind afterwards makes it a
    // list.
    updates.kind = ToolKind::DropDown;
    Tool field;
    field.name = "Current Table";
    field.kind = ToolKind::TextField;
    field.width = 200;
    Tool hidden = button(Demo::Help, "Dummy", "");
    hidden.visible = false;
    return {
        {"Bar",
         "Bar",
         BandKind::ToolBar,
         {button(Demo::Open, "open", "Open", "Open a file"), pick, mark, pressed,
          opener(Demo::SortMenu, "Sort", "Sort", "SortMenu"), updates}},
        {"Menu", "Menu", BandKind::MenuBar, {opener(Demo::Open, "File", "&File", "mnuFile"), hidden, field}},
        {"mnuFile",
         "&File",
         BandKind::Menu,
         {button(Demo::Open, "open", "&Open"), mark,
          opener(Demo::SortMenu, "SortSub", "Sort &Columns", "SortMenu")}},
        {"SortMenu", "Sort", BandKind::Menu, {button(Demo::ByName, "by Name", "by Name")}},
        {"mnuHelp", "&Help", BandKind::Menu, {button(Demo::Help, "Help", "&Help")}},
    };
}

// The application comes before any widget of the fixture.
struct Application {
    Application() { zb::test::testApplication(); }
};

class Bands : public ::testing::Test, private Application {
protected:
    void SetUp() override {
        // The window is the parent and deletes it, so the fixture needs no teardown.
        widgets = new BandWidgets(demoBands(), window);
        widgets->onCommand<Demo>([this](Demo command, const Tool& tool) {
            ran.push_back(command);
            tags.push_back(tool.tag);
        });
    }
    QMainWindow window;
    BandWidgets* widgets = nullptr;
    std::vector<Demo> ran;
    std::vector<int> tags;
};

// The records are emptied before each click, so the comparison demands exactly one run with the
// right command and tag. "open" is clicked in both bands, as each has an action of its own.
TEST_F(Bands, EveryClickRunsItsToolsCommand) {
    struct Case {
        const char* band;
        const char* name;
        Demo command;
        int tag;
    };
    const Case cases[] = {{"Bar", "open", Demo::Open, 0},     {"mnuFile", "open", Demo::Open, 0},
                          {"Bar", "Pick", Demo::Pick, 220},   {"SortMenu", "by Name", Demo::ByName, 0},
                          {"mnuHelp", "Help", Demo::Help, 0}, {"Bar", "Mark", Demo::Mark, 0}};
    for (const Case& c : cases) {
        ran.clear();
        tags.clear();
        QAction* a = widgets->action(c.band, c.name);
        ASSERT_TRUE(a) << c.band << " " << c.name;
        a->trigger();
        EXPECT_EQ(ran, std::vector<Demo>{c.command}) << c.name;
        EXPECT_EQ(tags, std::vector<int>{c.tag}) << c.name;
    }
    ran.clear();
    EXPECT_TRUE(widgets->trigger("by Name"));
    EXPECT_FALSE(widgets->trigger("Nothing"));
    // One entry proves both halves: "by Name" ran once, and the unknown name ran nothing.
    EXPECT_EQ(ran, std::vector<Demo>{Demo::ByName});
}

// Each tool starts unchecked and is clicked once. "open" cannot hold a mark; "Mark" goes to true
// and stays; "Pressed" goes to true and is put back to false before the handler runs.
TEST_F(Bands, CheckMarksFollowTheirRule) {
    struct Case {
        const char* name;
        bool checkable;
        bool markAfterClick;  // from unchecked
    };
    const Case cases[] = {{"open", false, false}, {"Mark", true, true}, {"Pressed", true, false}};
    for (const Case& c : cases) {
        QAction* a = widgets->action("Bar", c.name);
        EXPECT_EQ(a->isCheckable(), c.checkable) << c.name;
        a->trigger();
        EXPECT_EQ(a->isChecked(), c.markAfterClick) << c.name;
    }
    // The window sets the mark; every tool of the name follows, in any band.
    widgets->setChecked("Pressed", true);
    // The same rule from the other side: the click turns the mark off, and it is put back on.
    widgets->action("Bar", "Pressed")->trigger();
    EXPECT_TRUE(widgets->isChecked("Pressed"));
    // The bar's "Mark" is still on from its click in the loop above.
    widgets->setChecked("Mark", false);
    EXPECT_FALSE(widgets->action("mnuFile", "Mark")->isChecked());
    EXPECT_FALSE(widgets->action("Bar", "Mark")->isChecked());
}

TEST_F(Bands, BarsMenusAndTheMenuBarAreBuiltAsDescribed) {
    QToolBar* bar = widgets->bar("Bar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->objectName(), "Bar");
    EXPECT_EQ(widgets->action("Bar", "open")->toolTip(), "Open a file");
    EXPECT_EQ(widgets->action("Bar", "Pick")->shortcut(), QKeySequence("Ctrl+T"));
    EXPECT_EQ(widgets->action("Bar", "Pick")->data().toInt(), 220);
    // A separator before "Mark", in the bar and in the menu.
    const QList<QAction*> inMenu = widgets->menu("mnuFile")->actions();
    // Three tools and one separator: "open", the separator, "Mark", then the sort sub-menu.
    ASSERT_EQ(inMenu.size(), 4);
    EXPECT_TRUE(inMenu[1]->isSeparator());
    EXPECT_EQ(inMenu[3]->text(), "Sort &Columns");  // the sort menu as a sub-menu, captioned there
    // The opener in the bar opens its menu; the menu bar holds the File
    // opener and the menus no tool opens, not the sort menu.
    auto* sortButton = qobject_cast<QToolButton*>(bar->widgetForAction(widgets->action("Bar", "Sort")));
    ASSERT_TRUE(sortButton);
    EXPECT_EQ(sortButton->menu(), widgets->menu("SortMenu"));
    EXPECT_EQ(sortButton->text(), "Sort");  // the bar's caption, whatever the sub-menu's
    QStringList titles;
    // The hidden "Dummy" tool has an action in the menu bar too, so visible ones are picked. The
    // text field adds no title, since it sits in the bar's corner without an action. "&File" comes
    // from the opener in the band, "&Help" from the menu that no tool opens.
    for (QAction* a : window.menuBar()->actions())
        if (a->isVisible()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Help"}));
    EXPECT_EQ(widgets->textField("Current Table")->width(), 200);
    EXPECT_TRUE(widgets->textField("Current Table")->isReadOnly());
    // A band hidden and shown again.
    widgets->setBandVisible("mnuHelp", false);
    EXPECT_FALSE(widgets->menu("mnuHelp")->menuAction()->isVisible());
    widgets->setBandVisible("Bar", false);
    // The window is not shown in this test, so isVisible() would be false in any case;
    // isVisibleTo() asks whether the bar would appear along with its window.
    EXPECT_FALSE(bar->isVisibleTo(&window));
}

TEST_F(Bands, AChosenTextAndAnAddedToolReachTheWindow) {
    std::string chosen;
    widgets->onText([&](const Tool& tool, const std::string& text) { chosen = tool.name + "=" + text; });
    QComboBox* list = widgets->dropDown("Updates");
    ASSERT_TRUE(list);
    list->addItems({" 2 Secs", "10 Secs"});
    // Stands in for a user's choice, as filling the list does not emit this signal.
    emit list->textActivated("10 Secs");
    EXPECT_EQ(chosen, "Updates=10 Secs");

    // Shares its command with "Pick"; the tag 7 against 220 tells the two apart.
    Tool extra = button(Demo::Pick, "Side Bets", "Side Bets");
    extra.tag = 7;
    ASSERT_TRUE(widgets->addTool("SortMenu", extra));
    EXPECT_FALSE(widgets->addTool("SortMenu", extra));  // once per band
    EXPECT_FALSE(widgets->addTool("Nope", extra));
    // The added tool has to reach the handler set in SetUp(), before the tool existed.
    widgets->action("SortMenu", "Side Bets")->trigger();
    EXPECT_EQ(ran.back(), Demo::Pick);
    EXPECT_EQ(tags.back(), 7);
}

TEST(BandsInADialog, TheWindowPlacesTheBarsItself) {
    zb::test::testApplication();
    QDialog dialog;
    BandSet bands = {{"SBar", "", BandKind::ToolBar, {button(0, "Exit", "E&xit")}, true, false, 8, false}};
    // Declared after the dialog, so it is destroyed first and leaves the dialog's children. In the
    // opposite order the dialog would delete an object that lives on the stack.
    BandWidgets widgets(bands, dialog);
    ASSERT_TRUE(widgets.bar("SBar"));
    // The bar belongs to the dialog though no layout holds it.
    EXPECT_EQ(widgets.bar("SBar")->parentWidget(), &dialog);
    EXPECT_EQ(widgets.bar("SBar")->font().pointSize(), 8);
    EXPECT_FALSE(widgets.bar("SBar")->font().bold());
    EXPECT_EQ(widgets.menuBar(), nullptr);  // no menus: no menu bar
}

}  // namespace
