// The spin boxes every window builds: a number typed beyond the range is
// taken to the nearest limit and the window's ask service hears which (a
// plain spin box cut "30" to 3 under a maximum of 16), numbers within the
// range and typing that is no number are left to the box, and the message
// names the box by the label the user sees beside it.
#include "common/ask/qt/typed_spin_box.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/ask/tests/recording_ask_user.h"
#include "common/services/qt/tests/fake_desktop.h"

namespace typed_spin_box_cases {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Application {
    Application() { zb::test::testApplication(); }
};

class TypedSpinBoxes : public ::testing::Test, private Application {
protected:
    TypedSpinBoxes() { zb::tellTypedCorrections(window, ask); }
    // Types `text` over the box's text and presses Enter, as a user would.
    static void type(QAbstractSpinBox& box, const char* text) {
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, text);
        QTest::keyClick(&box, Qt::Key_Return);
        QApplication::processEvents();
    }
    zb::test::RecordingAskUser ask;
    QWidget window;
};

TEST_F(TypedSpinBoxes, ANumberBeyondTheRangeTakesTheNearestLimitAndSaysSo) {
    struct Case {
        const char* typed;
        int kept;
        const char* message;  // nullptr: none
    };
    auto* row = new QHBoxLayout(&window);
    row->addWidget(new QLabel("Maximum Threads:", &window));
    auto* box = new zb::TypedSpinBox(&window);
    box->setRange(2, 16);
    row->addWidget(box);
    window.show();
    for (const Case& c :
         {Case{"30", 16, "Maximum Threads can be at most 16: it was set to 16"},
          Case{"400000000000", 16, "Maximum Threads can be at most 16: it was set to 16"},
          Case{"12", 12, nullptr}, Case{"1", 2, "Maximum Threads must be at least 2: it was set to 2"},
          Case{"-7", 2, "Maximum Threads must be at least 2: it was set to 2"}, Case{"16", 16, nullptr}}) {
        SCOPED_TRACE(c.typed);
        box->setValue(8);
        ask.messages.clear();
        type(*box, c.typed);
        EXPECT_EQ(box->value(), c.kept);
        if (c.message)
            EXPECT_THAT(ask.messages, ElementsAre(c.message));
        else
            EXPECT_THAT(ask.messages, IsEmpty());
    }
}

// A box with decimals, a prefix and a suffix: the limit is shown and named
// as the box shows it, with its decimals.
TEST_F(TypedSpinBoxes, ABoxWithDecimalsAPrefixAndASuffixKeepsThemInTheLimit) {
    struct Case {
        const char* typed;
        double kept;
        const char* message;
    };
    auto* form = new QFormLayout(&window);
    auto* box = new zb::TypedDoubleSpinBox(&window);
    box->setRange(0.5, 40);
    box->setDecimals(1);
    box->setPrefix("$");
    box->setSuffix(" a hand");
    form->addRow("Bet:", box);
    window.show();
    for (const Case& c :
         {Case{"400", 40, "Bet can be at most 40.0: it was set to 40.0"},
          Case{"12345.6", 40, "Bet can be at most 40.0: it was set to 40.0"},
          Case{"0.2", 0.5, "Bet must be at least 0.5: it was set to 0.5"}, Case{"12.5", 12.5, nullptr}}) {
        SCOPED_TRACE(c.typed);
        box->setValue(10);
        ask.messages.clear();
        type(*box, c.typed);
        EXPECT_DOUBLE_EQ(box->value(), c.kept);
        if (c.message)
            EXPECT_THAT(ask.messages, ElementsAre(c.message));
        else
            EXPECT_THAT(ask.messages, IsEmpty());
    }
}

// Typing that is no number is not taken: the box keeps its value and says
// nothing.
TEST_F(TypedSpinBoxes, LettersAreNotTaken) {
    auto* box = new zb::TypedSpinBox(&window);
    box->setRange(0, 100);
    box->setValue(42);
    window.show();
    type(*box, "abc");
    EXPECT_EQ(box->value(), 42);
    EXPECT_THAT(ask.messages, IsEmpty());
}

// The name in the message: the name given, the label whose buddy the box is,
// a form's label, the grid cell to its left (or the column's heading when a
// box stands on its left), the label before it in a row, else "The value".
TEST_F(TypedSpinBoxes, TheMessageNamesTheBoxByTheLabelBesideIt) {
    auto* grid = new QGridLayout(&window);
    auto make = [&](int row) {
        auto* box = new zb::TypedSpinBox(&window);
        box->setRange(0, 9);
        grid->addWidget(box, row, 2);
        return box;
    };
    auto* given = make(0);
    given->setValueName("Seat");
    grid->addWidget(new QLabel("Not this", &window), 0, 1);

    auto* buddy = make(1);
    auto* buddyLabel = new QLabel("&Hours a Day:", &window);
    buddyLabel->setBuddy(buddy);
    grid->addWidget(buddyLabel, 3, 0);

    auto* gridCell = make(2);
    grid->addWidget(new QLabel("Rows:", &window), 2, 0);

    auto* rowBox = new zb::TypedSpinBox(&window);
    rowBox->setRange(0, 9);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Aces & Tens", &window));
    row->addWidget(rowBox);
    grid->addLayout(row, 4, 0, 1, 3);

    // A column of boxes each beside a check box, under a heading.
    auto* columnHeading = new QLabel("Players", &window);
    grid->addWidget(columnHeading, 6, 4);
    auto* columnBox = new zb::TypedSpinBox(&window);
    columnBox->setRange(0, 9);
    grid->addWidget(new QCheckBox("6 Decks", &window), 7, 3);
    grid->addWidget(columnBox, 7, 4);

    auto* unnamed = make(5);
    window.show();

    struct Case {
        zb::TypedSpinBox* box;
        const char* name;
    };
    for (const Case& c : {Case{given, "Seat"}, Case{buddy, "Hours a Day"}, Case{gridCell, "Rows"},
                          Case{rowBox, "Aces & Tens"}, Case{columnBox, "Players"},
                          Case{unnamed, "The value"}}) {
        SCOPED_TRACE(c.name);
        ask.messages.clear();
        type(*c.box, "10");
        EXPECT_THAT(ask.messages, ElementsAre(std::string(c.name) + " can be at most 9: it was set to 9"));
    }
}

// A dialog the window opens tells the window's ask service; a box's own
// listener is told instead of it.
TEST_F(TypedSpinBoxes, ADialogTellsTheWindowThatOpenedItAndAnOwnListenerComesFirst) {
    QDialog dialog(&window);
    auto* box = new zb::TypedSpinBox(&dialog);
    box->setRange(1, 5);
    dialog.show();
    type(*box, "50");
    EXPECT_THAT(ask.messages, ElementsAre("The value can be at most 5: it was set to 5"));

    ask.messages.clear();
    std::vector<std::pair<bool, QString>> heard;
    box->onLimitTaken = [&heard](bool above, const QString& limit) { heard.emplace_back(above, limit); };
    type(*box, "0");
    EXPECT_EQ(box->value(), 1);
    EXPECT_THAT(ask.messages, IsEmpty());
    EXPECT_THAT(heard, ElementsAre(std::pair<bool, QString>(false, "1")));
}

// Enter in a dialog's box also presses the dialog's default button: the
// dialog closes and goes before the message is shown, and the message is
// still told (it was lost with the dialog).
TEST_F(TypedSpinBoxes, EnterThatClosesTheDialogStillTellsTheUser) {
    window.show();
    {
        QDialog dialog(&window);
        zb::tellTypedCorrections(dialog, ask);
        auto* layout = new QHBoxLayout(&dialog);
        layout->addWidget(new QLabel("Maximum Threads:", &dialog));
        auto* box = new zb::TypedSpinBox(&dialog);
        box->setRange(1, 25);
        layout->addWidget(box);
        auto* exit = new QPushButton("Exit", &dialog);
        exit->setDefault(true);
        QObject::connect(exit, &QPushButton::clicked, &dialog, &QDialog::accept);
        layout->addWidget(exit);
        dialog.show();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "30");
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(box->value(), 25);
    }
    QApplication::processEvents();
    EXPECT_THAT(ask.messages, ElementsAre("Maximum Threads can be at most 25: it was set to 25"));
}

}  // namespace typed_spin_box_cases
