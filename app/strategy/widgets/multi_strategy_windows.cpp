// The multi-strategy windows; see multi_strategy_windows.h.
#include "app/strategy/widgets/multi_strategy_windows.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/strategy/logic/attach_chooser.h"
#include "app/strategy/logic/bet_catalogue.h"
#include "app/strategy/logic/numeric_text.h"
#include "app/strategy/logic/strategy_keys.h"
#include "app/strategy/widgets/attach_strategy_window.h"
#include "app/strategy/widgets/bet_strategy_editor.h"
#include "app/strategy/widgets/window_parts.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/records/file_io.h"
#include "common/records/strategy_files.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::strategy {

namespace {

// A multi-strategy is assembled on the Playing Strat or Bet Strat page: their help.
constexpr int kPlayMultiHelpTopic = 53;
constexpr int kBetMultiHelpTopic = 54;

constexpr const char* kProductWord = "ZbData";
constexpr const char* kIncludedBetMessage =
    "You cannot modify one of the included strategies as they are included primarily as examples. Click OK to "
    "display it.";

// Builds the sunken label that shows a member's name. The background fill is switched on here
// because the constructor later colours the label through its palette's Window role, and a QLabel
// does not paint that colour without it.
QLabel* namePanel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(true);
    label->setMinimumWidth(220);
    return label;
}

}  // namespace

// ---------------------------------------------------------------- the rows both windows share

MultiStrategyWindow::MultiStrategyWindow(AppContext& context, MultiWindowRequest request, bool betting,
                                         const QStringList& modes, const QString& title, const QString& text,
                                         QWidget* parent)
    : QDialog(parent), context_(context), request_(request), betting_(betting) {
    tellTypedCorrections(*this, context.ask());
    setWindowTitle(QString(kProductWord) + " Multi-Strategy Facility");
    setModal(true);
    // The row count has to agree with the subclass, which fills `rows_` with newMultiRows(6) or
    // newMultiRows(10) after this constructor. showRows indexes `rows_.rows` by the number of
    // labels made here, so a smaller row set would be read past its end.
    const int rowCount = betting_ ? 6 : 10;
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(title, this);
    heading->setFont(QFont("Verdana", 12, QFont::Bold));
    heading->setAutoFillBackground(true);
    heading->setFixedHeight(32);
    layout->addWidget(heading);
    auto* about = new QLabel(text, this);
    about->setWordWrap(true);
    layout->addWidget(about);

    auto* nameRow = new QHBoxLayout();
    nameRow->addWidget(new QLabel("Strategy Name:", this));
    pnlbbname = new QLineEdit(this);
    nameRow->addWidget(pnlbbname, 1);
    layout->addLayout(nameRow);

    rowsArea_ = new QWidget(this);
    auto* grid = new QGridLayout(rowsArea_);
    grid->setVerticalSpacing(4);
    startLabel = new QLabel("Start Card", rowsArea_);
    grid->addWidget(startLabel, 0, 1);
    grid->addWidget(new QLabel("Strategy", rowsArea_), 0, 2);
    if (betting_) grid->addWidget(new QLabel("Seats", rowsArea_), 0, 3);
    // The pattern also accepts an empty text, so a bankroll can be cleared completely;
    // `row.bankroll` is then an empty string.
    auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    for (int r = 0; r < rowCount; ++r) {
        const int gridRow = r + 1;
        NCs.push_back(new QLabel(rowsArea_));
        grid->addWidget(NCs.back(), gridRow, 0);
        // Row 0 applies from the start and therefore has a plain panel instead of an input. The
        // null entries keep `sp99` and `Bnk` indexed by row number, so code that goes through them
        // must begin at row 1.
        if (r == 0) {
            SSPanel1 = new QLabel(rowsArea_);
            SSPanel1->setAutoFillBackground(true);
            SSPanel1->setFrameShape(QFrame::Panel);
            grid->addWidget(SSPanel1, gridRow, 1);
            sp99.push_back(nullptr);
            Bnk.push_back(nullptr);
        } else {
            auto* spin = new TypedSpinBox(rowsArea_);
            // Setting the range raises the spin box from 0 to 2 and emits valueChanged. This has
            // to come before the connection below, because `rows_` is still unfilled at this point
            // and the handler would index into it.
            spin->setRange(2, 500);
            // Both inputs start disabled. showRows enables them from the row's `inUse`, so a start
            // value can be typed only once the row has a member.
            spin->setEnabled(false);
            auto* box = new QLineEdit(rowsArea_);
            box->setValidator(digits);  // digits only
            box->setEnabled(false);
            box->setMaximumWidth(90);
            spin->setMaximumWidth(90);
            // The start card and the bankroll share one grid cell. DoFF shows at most one of them,
            // depending on the option selected.
            grid->addWidget(spin, gridRow, 1);
            grid->addWidget(box, gridRow, 1);
            sp99.push_back(spin);
            Bnk.push_back(box);
            connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, [this, r](int v) {
                // Only the user's changes go into `rows_`. While showRows fills the controls,
                // `showing_` blocks this, so a start card that the spin box limits to 2..500 is
                // not written back: a stored 600 would show as 500 and stay 600 in the row.
                if (!showing_) rows_.rows[static_cast<std::size_t>(r)].startCard = v;
            });
            connect(box, &QLineEdit::textChanged, this, [this, r](const QString& t) {
                if (!showing_) rows_.rows[static_cast<std::size_t>(r)].bankroll = t.toStdString();
            });
        }
        SSName.push_back(namePanel(rowsArea_));
        grid->addWidget(SSName.back(), gridRow, 2);
        int column = 3;
        if (betting_) {
            SSHands.push_back(new QLabel("0", rowsArea_));
            SSHands.back()->setAlignment(Qt::AlignCenter);
            SSHands.back()->setAutoFillBackground(true);
            grid->addWidget(SSHands.back(), gridRow, column++);
        }
        cmdAtt.push_back(new QPushButton("Attach", rowsArea_));
        grid->addWidget(cmdAtt.back(), gridRow, column++);
        // attachRow is pure virtual here. The call is made only on a click, when the subclass is
        // fully constructed, so it reaches the betting or the playing version.
        connect(cmdAtt.back(), &QPushButton::clicked, this, [this, r] { attachRow(r); });
        if (betting_) {
            // The button is left unconnected here, since modifyRow belongs to BetMultiWindow,
            // whose constructor makes the connection.
            SSMod.push_back(new QPushButton("Modify", rowsArea_));
            grid->addWidget(SSMod.back(), gridRow, column++);
        }
        cmdRem.push_back(new QPushButton("Remove", rowsArea_));
        grid->addWidget(cmdRem.back(), gridRow, column++);
        connect(cmdRem.back(), &QPushButton::clicked, this, [this, r] { removeRow(r); });
    }
    if (betting_) {
        // This seventh label follows the six row labels, so the total sits at index 6, where
        // showRows and DoCH write it. Adding betting rows would move it and both places would have
        // to follow.
        SSHands.push_back(new QLabel("0", rowsArea_));
        SSHands.back()->setAlignment(Qt::AlignCenter);
        SSHands.back()->setAutoFillBackground(true);
        auto* most = new QLabel("Maximum Seats Required:", rowsArea_);
        most->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(most, rowCount + 1, 0, 1, 3);
        grid->addWidget(SSHands.back(), rowCount + 1, 3);
    }
    layout->addWidget(rowsArea_);
    layout->addStretch();

    auto* bottom = new QHBoxLayout();
    auto* factor = new QGroupBox("Decision Factor", this);
    auto* factorLayout = new QHBoxLayout(factor);
    auto* group = new QButtonGroup(this);
    // Each button's id is its position in `modes`, and a click stores that id as the mode. The
    // order of the texts passed by the subclass must therefore match the mode constants that DoFF
    // compares with.
    for (int i = 0; i < modes.size(); ++i) {
        optSpeed.push_back(new QRadioButton(modes[i], factor));
        group->addButton(optSpeed.back(), i);
        factorLayout->addWidget(optSpeed.back());
    }
    optSpeed[0]->setChecked(true);
    // idClicked comes from clicks only, not from setChecked. That is why showRows can select the
    // stored option without starting this handler, and why it calls DoFF itself. Switching the
    // option only changes what is visible; start cards and bankrolls typed under another option
    // stay in `rows_`.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        rows_.mode = id;
        DoFF();
    });
    bottom->addWidget(factor);
    bottom->addStretch();
    cmdSave = new QPushButton("Save", this);
    cmdCancel = new QPushButton("Cancel", this);
    cmdhelp = new QPushButton("?", this);
    cmdhelp->setFixedSize(34, 36);
    bottom->addWidget(cmdSave);
    bottom->addWidget(cmdCancel);
    bottom->addWidget(cmdhelp);
    layout->addLayout(bottom);

    // The scheme is applied to the whole window first and the individual palettes afterwards, so
    // that the heading, the white panel and the name labels keep their own colours.
    ApplyColourScheme(this, context_.theme, context_.settings.Settings);
    paintHeadingStrip(heading, context_.theme);
    QPalette white = SSPanel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    SSPanel1->setPalette(white);
    // For the playing window `SSHands` is empty, so only the name labels are coloured.
    std::vector<QLabel*> themed = SSName;
    themed.insert(themed.end(), SSHands.begin(), SSHands.end());
    for (QLabel* label : themed) {
        QPalette p = label->palette();
        p.setColor(QPalette::Window, toQColor(context_.theme.colours.ThemeColour));
        label->setPalette(p);
    }
    connect(pnlbbname, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!showing_) rows_.name = t.toStdString();
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    // Leaving with 0 tells the caller, through exchangeNumber, that nothing was saved. Closing the
    // dialog in another way gives the same result, because `exchange_` starts at 0 and only a
    // completed save changes it.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        exchange_ = 0;
        reject();
    });
    connect(cmdhelp, &QPushButton::clicked, this,
            [this] { context_.ask().showHelp(betting_ ? kBetMultiHelpTopic : kPlayMultiHelpTopic); });
}

int MultiStrategyWindow::mode() const { return rows_.mode; }

// Copies `rows_` into the controls with `showing_` set, so the change signals this causes do not
// write back into the rows being read. The subclasses call it at the end of their constructors:
// only then is `rows_` filled, and only then does the virtual DoFF reach the playing window's
// version.
void MultiStrategyWindow::showRows() {
    showing_ = true;
    for (std::size_t r = 0; r < SSName.size(); ++r) {
        const MultiRow& row = rows_.rows[r];
        // Names are trimmed for display because a row can hold the name just as the record has it,
        // which is how PlayMultiWindow::attachRow stores it.
        SSName[r]->setText(QString::fromStdString(trimBlanks(row.name)));
        if (betting_) SSHands[r]->setText(QString::number(row.seats));
        if (r > 0) {
            sp99[r]->setValue(row.startCard);
            Bnk[r]->setText(QString::fromStdString(row.bankroll));
            sp99[r]->setEnabled(row.inUse);
            Bnk[r]->setEnabled(row.inUse);
        }
    }
    if (betting_) SSHands[6]->setText(QString::number(maxSeats(rows_)));  // "Maximum Seats Required"
    pnlbbname->setText(QString::fromStdString(rows_.name));
    // The mode can come straight from a strategy record, so it is checked before it is used as an
    // index. A mode outside the list leaves the checked button as it was, and `rows_.mode` keeps
    // its value.
    if (rows_.mode >= 0 && rows_.mode < static_cast<int>(optSpeed.size())) optSpeed[rows_.mode]->setChecked(true);
    showing_ = false;
    DoFF();
}

// This is the betting layout. It uses `SSHands` and `SSMod` for every row, and these are empty in
// the playing window, so PlayMultiWindow replaces the method entirely and must not call it.
void MultiStrategyWindow::DoFF() {
    // Betting: "Shoe Depth", "Bankroll", "Alternate".
    const int m = rows_.mode;
    startLabel->setVisible(m != kAlternate);
    startLabel->setText(m == kBankroll ? "Bankroll" : "Start Card");
    SSPanel1->setVisible(m != kAlternate);
    for (std::size_t r = 0; r < SSName.size(); ++r) {
        // "Alternate" works with the first two members only. Rows 2 to 5 are hidden but not
        // cleared, so they reappear with their contents when another option is selected.
        const bool rowShown = m != kAlternate || r < 2;
        for (QWidget* w : {static_cast<QWidget*>(SSName[r]), static_cast<QWidget*>(SSHands[r]),
                           static_cast<QWidget*>(cmdAtt[r]), static_cast<QWidget*>(SSMod[r]),
                           static_cast<QWidget*>(cmdRem[r])})
            w->setVisible(rowShown);
        // Row labels belong to the "Cards" and "NextCard" options, which the betting window does
        // not offer.
        NCs[r]->hide();
        if (r > 0) {
            sp99[r]->setVisible(rowShown && m == kShoeDepth);
            Bnk[r]->setVisible(rowShown && m == kBankroll);
        }
    }
}

void MultiStrategyWindow::removeRow(int row) {
    // The qualified name is needed: a plain removeRow would find this method instead of the
    // function that works on the rows.
    zb::strategy::removeRow(rows_, row);
    showRows();
}

// Saves in a fixed order: check the rows, show them again, store, then set `exchange_` and close.
// A failure at the check or the store shows its message and leaves the window open with
// `exchange_` unchanged, so the user can correct the rows and save again.
void MultiStrategyWindow::save() {
    // The number is 0 when no free number was found, when the settings did not accept the new
    // number, or when the strategy to edit could not be read.
    if (multiNumber_ == 0) {
        context_.ShowMessage("This multi-strategy has no number to be saved under. Nothing was written.");
        return;
    }
    std::optional<std::string> failure = checkMultiRows(rows_, !betting_);
    showRows();  // "Cards" mode fills empty rows even when a check fails
    // The store is tried only when the check found nothing, so rows that failed it are never
    // written.
    if (!failure) failure = store();
    if (failure) {
        context_.ShowMessage(*failure);
        return;
    }
    exchange_ = multiNumber_;
    afterStore();
    accept();
}

// ---------------------------------------------------------------- betting

BetMultiWindow::BetMultiWindow(AppContext& context, MultiWindowRequest request, QWidget* parent)
    : MultiStrategyWindow(context, request, true, {"Shoe Depth", "Bankroll", "Alternate"},
                          "     Multi-Betting Strategy Setup",
                          "You can create a strategy that combines other strategies and switches defined deck depths "
                          "or Bankrolls. Once a Multi-Strategy has been created, use the Maintain Strategies button "
                          "to modify it. ",
                          parent),
      modifyNumber_(6, 0) {
    setObjectName("frmMultB");
    const std::filesystem::path& data = context_.folders.data;
    // These blank rows are what the window shows when a new strategy is made or when the one to
    // edit cannot be read.
    rows_ = newMultiRows(6);
    if (request_.editMode) {
        multiNumber_ = request_.strategyNumber;
        try {
            base_ = readBetStrategy(data, multiNumber_);
        } catch (const std::exception& e) {
            context_.ShowMessage(std::string("The multi-strategy could not be read: ") + e.what() +
                                 ". It cannot be changed here.");
            // Resetting the number makes save refuse and keeps attachRow from touching the file,
            // so a strategy that could not be read is not overwritten with blank rows.
            multiNumber_ = 0;
        }
        // Looks up a member's name and seats. A failure to read a member is swallowed, and the row
        // then shows MemberInfo's defaults, so one bad member does not prevent the multi-strategy
        // from being opened.
        auto nameOf = [&](int number) {
            MemberInfo info;
            try {
                const BetStrategyRecord member = readBetStrategy(data, number, IfMissing::ReadZeros);
                info.name = trimBlanks(member.BetName);
                info.seats = member.SeatsRequired;
            } catch (const std::exception&) {
            }
            return info;
        };
        if (multiNumber_ != 0) {
            // This replaces all of `rows_`, including the mode and the name, so the name has to be
            // set after it.
            rows_ = unpackBetMulti(base_, nameOf);
            rows_.name = trimBlanks(base_.BetName);
            for (int r = 0; r < 6; ++r) modifyNumber_[static_cast<std::size_t>(r)] = rows_.rows[static_cast<std::size_t>(r)].strategy;
        }
    } else {
        // A new multi-strategy takes the next free number of the user
        // betting strategies at once; a cancelled window uses it up.
        const std::int16_t last = context_.settings.Settings.LastUserBetStrategy;
        // The test reports whether a betting file with that number exists, so that a number whose
        // strategy is already on file can be passed over even if the settings lag behind.
        auto fresh = nextBetMultiNumber(last, [&](int n) {
            return findFileNoCase(data, strategy_files::betFileName(n)).has_value();
        });
        if (!fresh) {
            context_.ShowMessage(noFreeNumberMessage(kLastUserBetNumber));
        } else {
            // Returns whether the settings accepted the change. `last` was copied beforehand, so
            // the old value is still at hand after an update.
            const auto lastNumberTo = [this](std::int16_t number) {
                return context_.settings.update([number](SettingsRecord& s) { s.LastUserBetStrategy = number; });
            };
            // The number counts only when the settings have taken it. Otherwise the previous value
            // is put back and `multiNumber_` stays 0, which makes save refuse.
            if (lastNumberTo(static_cast<std::int16_t>(*fresh))) multiNumber_ = *fresh;
            else lastNumberTo(last);
        }
        rows_.mode = base_.MultiBetFactor;
    }
    for (int r = 0; r < 6; ++r)
        connect(SSMod[static_cast<std::size_t>(r)], &QPushButton::clicked, this, [this, r] { modifyRow(r); });
    showRows();
    DoCH();
    resize(720, 480);
    if (context_.assistant.AssistantCharacter) AssistantGreet(context_.assistant, 43);
}

// Refreshes the seat total alone, without filling the rows again as showRows does.
void BetMultiWindow::DoCH() { SSHands[6]->setText(QString::number(maxSeats(rows_))); }

// Runs the betting editor modally and reads its result after exec returns. The two copies are
// declared before the editor and so outlive it, which matters because the editor's targets point
// at them.
std::optional<BetMultiWindow::ChosenBet> BetMultiWindow::chooseBetStrategy() {
    BetEditorRequest request;
    request.attachMode = true;
    request.multiBetHandsRequest = true;
    request.seat = request_.seat;
    // The editor attaches into copies: the seat's own strategy and the set-up stay.
    SeatSetupRecord scratch = context_.CurSeatSetup;
    SimSetupRecord setupScratch = context_.CurSimSetup;
    BetEditorTargets targets;
    targets.seats = &scratch;
    targets.setup = &setupScratch;
    BetStrategyEditor editor(context_, request, targets, {}, this);
    editor.exec();
    if (!editor.result().attached) return std::nullopt;
    return ChosenBet{editor.result().betStrategyNumber, editor.result().attachedCaption, editor.result().multiBetHands};
}

// Opens the editor on a given strategy number and returns nothing. As in chooseBetStrategy, the
// seat and set-up records handed over are local copies, so changes to them end with this call.
void BetMultiWindow::editBetStrategy(int number, bool displayOnly) {
    BetEditorRequest request;
    request.editRequest = number;
    request.givenNumber = true;
    request.editorCalled = true;
    request.displayOnly = displayOnly;
    request.seat = request_.seat;
    SeatSetupRecord scratch = context_.CurSeatSetup;
    SimSetupRecord setupScratch = context_.CurSimSetup;
    BetEditorTargets targets;
    targets.seats = &scratch;
    targets.setup = &setupScratch;
    BetStrategyEditor editor(context_, request, targets, {}, this);
    editor.exec();
}

void BetMultiWindow::attachRow(int row) {
    auto chosen = chooseBetStrategy();
    if (!chosen) return;  // left without a choice: the row stays as it was
    MultiRow& r = rows_.rows[static_cast<std::size_t>(row)];
    r.strategy = chosen->number;
    r.name = chosen->caption;
    r.seats = chosen->seats;
    // Row 0 has no start value to enable, so `inUse` is set only from row 1 on; showRows then
    // unlocks that row's inputs.
    if (row > 0) r.inUse = true;
    modifyNumber_[static_cast<std::size_t>(row)] = chosen->number;
    if (request_.editMode && multiNumber_ != 0) {
        // The new member is on file at once, as the multi-strategy being
        // edited names it.
        try {
            // The file is read afresh and only this member's number is changed, so other unsaved
            // edits in the window, such as the name or the option, do not get written early.
            // `base_` follows after the write, and a failed write leaves it as it was. The row
            // itself keeps the new member in either case.
            BetStrategyRecord onFile = readBetStrategy(context_.folders.data, multiNumber_);
            onFile.MultiBetNumbers[static_cast<std::size_t>(row)] = static_cast<std::int16_t>(chosen->number);
            writeBetStrategy(context_.folders.data, multiNumber_, onFile);
            base_.MultiBetNumbers[static_cast<std::size_t>(row)] = static_cast<std::int16_t>(chosen->number);
        } catch (const std::exception& e) {
            context_.ShowMessage(std::string("The multi-strategy could not be updated: ") + e.what() + ".");
        }
    }
    showRows();
    DoCH();
}

// Strategies numbered from kFirstIncludedBetNumber upwards are the included ones: for these the
// message comes first and the editor then opens for display only. Lower numbers open for editing.
void BetMultiWindow::modifyRow(int row) {
    const int number = modifyNumber_[static_cast<std::size_t>(row)];
    const bool included = number >= kFirstIncludedBetNumber;
    if (included) context_.ShowMessage(kIncludedBetMessage);
    editBetStrategy(number, included);
    DoCH();
}

// Packs the rows into `base_`, which in edit mode is the record read at opening, and writes it
// under `multiNumber_`. The seat is pointed at the number only after the write has succeeded, so a
// failed save leaves the seat with its former strategy.
std::optional<std::string> BetMultiWindow::store() {
    packBetMulti(rows_, base_);
    try {
        writeBetStrategy(context_.folders.data, multiNumber_, base_);
    } catch (const std::exception& e) {
        return std::string("The multi-strategy could not be saved: ") + e.what() + ". The window stays open.";
    }
    context_.setup.edit([this](SimSetupRecord&, SeatSetupRecord& seats) {
        // at() throws for a seat outside the array, so the request must carry a valid seat.
        seats.SeatBetNumber.at(static_cast<std::size_t>(request_.seat)) = static_cast<std::int16_t>(multiNumber_);
    });
    return std::nullopt;
}

// ---------------------------------------------------------------- playing

PlayMultiWindow::PlayMultiWindow(AppContext& context, StrategySession& session, MultiWindowRequest request,
                                 QWidget* parent)
    : MultiStrategyWindow(context, request, false, {"Shoe Depth", "Bankroll", "Cards", "NextCard"},
                          "     Multi-Index Table Strategy Setup",
                          "You can create a strategy that combines other strategies and switches at defined deck "
                          "depths or Bankrolls or cards in hand or next card to be dealt.",
                          parent),
      session_(session) {
    setObjectName("frmMultP");
    const std::filesystem::path& data = context_.folders.data;
    rows_ = newMultiRows(10);
    // A new playing multi-strategy starts from the session's current strategy, including its
    // decision factor. In edit mode the read below replaces both records.
    base_ = session_.strategy;
    baseExtension_ = session_.extension;
    rows_.mode = base_.MultiDecisionFactor;
    if (request_.editMode) {
        multiNumber_ = request_.strategyNumber;
        try {
            readPlayStrategy(data, playerFileNumberOf(multiNumber_), base_, baseExtension_);
        } catch (const std::exception& e) {
            context_.ShowMessage(std::string("The multi-strategy could not be read: ") + e.what() +
                                 ". It cannot be changed here.");
            // With the number at 0 nothing can be saved, whatever the failed read left in `base_`.
            multiNumber_ = 0;
        }
        if (multiNumber_ != 0) {
            auto nameOf = [&](int number) {
                MemberInfo info;
                try {
                    info.name = trimBlanks(
                        LoadPlayerRecord(data, playerFileNumberOf(number), IfMissing::ReadZeros).StrategyName);
                } catch (const std::exception&) {
                }
                return info;
            };
            MultiRows loaded = unpackPlayMulti(base_, nameOf);
            // The members are merged into the ten blank rows instead of replacing them, so each
            // row keeps a usable start value. This relies on unpackPlayMulti giving no more than
            // ten rows.
            for (std::size_t r = 0; r < loaded.rows.size(); ++r) {
                // Rows not loaded keep the design's start cards and bankrolls.
                MultiRow& row = rows_.rows[r];
                const MultiRow& from = loaded.rows[r];
                row.strategy = from.strategy;
                row.name = from.name;
                row.inUse = from.inUse;
                // A start card of 0 or an empty bankroll counts as not loaded. A member stored
                // with 40 shows 40, while one stored with 0 keeps the value newMultiRows gave the
                // row.
                if (from.startCard != 0) row.startCard = from.startCard;
                if (!from.bankroll.empty()) row.bankroll = from.bankroll;
            }
            // Since `rows_` was merged and not replaced, the mode and the name have to be copied
            // separately.
            rows_.mode = loaded.mode;
            rows_.name = trimBlanks(base_.StrategyName);
        }
    } else {
        // Despite its name, this setting holds the last number given to a playing multi-strategy.
        // It is read here as the starting point and written below with the new number.
        const std::int16_t last = context_.settings.Settings.MultiIndexWindowState;
        auto fresh = nextPlayMultiNumber(last, [&](int n) {
            return findFileNoCase(data, strategy_files::playFileName(PlayerFileNumber(n))).has_value();
        });
        if (!fresh) {
            context_.ShowMessage(noFreeNumberMessage(kLastPlayMultiNumber));
        } else {
            const auto lastNumberTo = [this](std::int16_t number) {
                return context_.settings.update([number](SettingsRecord& s) { s.MultiIndexWindowState = number; });
            };
            // As in the betting window, the number is used only if the settings took it; otherwise
            // the old value is restored and save will refuse.
            if (lastNumberTo(static_cast<std::int16_t>(*fresh))) multiNumber_ = *fresh;
            else lastNumberTo(last);
        }
    }
    showRows();
    resize(640, 520);
    if (context_.assistant.AssistantCharacter) AssistantGreet(context_.assistant, 44);
}

// Lays out six rows, or ten under "NextCard". It hides rows without changing `rows_`, so members
// set in rows 6 to 9 remain there when another option is selected.
void PlayMultiWindow::DoFF() {
    const int m = rows_.mode;
    const bool nextCard = m == kNextCard;
    static const char* const kNextCardLabels[10] = {"Ace", "2", "3", "4", "5", "6", "7", "8", "9", "Ten"};
    static const char* const kCardLabels[6] = {"2", "3", "4", "5", "6", ">6"};
    static const char* const kColumn[4] = {"Start Card", "Bankroll", "Cards", "Card"};
    // The mode may come from a record, so it is limited to the four column titles: -1 gives "Start
    // Card" and 7 gives "Card".
    startLabel->setText(kColumn[std::clamp(m, 0, 3)]);
    SSPanel1->setVisible(m == kShoeDepth || m == kBankroll);
    for (std::size_t r = 0; r < SSName.size(); ++r) {
        const bool rowShown = r < 6 || nextCard;
        SSName[r]->setVisible(rowShown);
        cmdAtt[r]->setVisible(rowShown);
        cmdRem[r]->setVisible(rowShown);
        // The row label depends on the option: row 0 reads "Ace" under "NextCard" and "2" under
        // "Cards", and row 5 reads "6" or ">6". Rows 6 to 9 have a label only under "NextCard".
        NCs[r]->setText(nextCard ? kNextCardLabels[r] : (r < 6 ? kCardLabels[r] : ""));
        NCs[r]->setVisible(rowShown && (m == kCards || nextCard));
        if (r > 0) {
            sp99[r]->setVisible(rowShown && m == kShoeDepth);
            Bnk[r]->setVisible(r < 6 && m == kBankroll);
        }
    }
}

void PlayMultiWindow::chooseMember(int row) {
    AttachWindowRequest request;
    request.attach.seat = request_.seat;
    // Counting from 1 means that row 0 is passed as 1 and row 9 as 10.
    request.attach.attachContext = row + 1;
    AttachStrategyWindow chooser(context_, session_, request, attachLinks, this);
    chooser.exec();
}

// Lets the user choose a member through the seat's normal attach path, then puts the seat's
// strategy number back. The choice comes back through the settings' `CurrentPlayStrategy`.
// `settings` is a reference, so it shows the chooser's value after the call, while `seatStrategy`
// is a copy and survives the changes made in between.
void PlayMultiWindow::attachRow(int row) {
    const SettingsRecord& settings = context_.settings.Settings;
    const auto seat = static_cast<std::size_t>(request_.seat);
    const std::int16_t seatStrategy = context_.CurSeatSetup.SeatPlayNumber.at(seat);
    context_.settings.update([&](SettingsRecord& changed) {
        prepareSeatAttach(changed, session_, context_.CurSeatSetup, request_.seat);
        // Clearing the number first makes a chooser left without a choice recognisable, since an
        // earlier choice would otherwise be taken for a new one.
        changed.CurrentPlayStrategy = 0;
    });
    chooseMember(row);
    if (row == 0)
        context_.setup.edit([&](SimSetupRecord&, SeatSetupRecord& seats) {
            adoptSeatAttach(settings, session_, seats, request_.seat);
        });
    // The row takes the chosen strategy (0 when the chooser was left
    // without a choice).
    const int chosen = settings.CurrentPlayStrategy;
    try {
        // The strategy is read into local records first. If reading fails, `base_`, its extension
        // and the row are all still unchanged.
        PlayStrategyRecord record;
        PlayStrategyExtension extension;
        readPlayStrategy(context_.folders.data, playerFileNumberOf(chosen), record, extension);
        // The strategy attached last also becomes the record that store packs the rows into, so
        // whatever packing does not overwrite is saved from that member.
        base_ = record;
        baseExtension_ = extension;
        MultiRow& r = rows_.rows[static_cast<std::size_t>(row)];
        r.strategy = chosen;
        r.name = record.StrategyName;
        if (row > 0) r.inUse = true;
    } catch (const std::exception& e) {
        context_.ShowMessage(std::string("The chosen strategy could not be read: ") + e.what() +
                             ". The row stays as it was.");
    }
    // This runs after a failed read as well, so attaching a member never leaves the seat on that
    // member's strategy. Only store gives the seat a new number.
    context_.setup.edit(
        [&](SimSetupRecord&, SeatSetupRecord& seats) { seats.SeatPlayNumber[seat] = seatStrategy; });
    showRows();
}

std::optional<std::string> PlayMultiWindow::store() {
    // The rows go into the record read last, and that record's extension is saved with it. As in
    // the betting window, the seat takes the number only after a successful write.
    packPlayMulti(rows_, base_);
    try {
        SavePlayerRecord(context_.folders.data, playerFileNumberOf(multiNumber_), base_, baseExtension_);
    } catch (const std::exception& e) {
        return std::string("The multi-strategy could not be saved: ") + e.what() + ". The window stays open.";
    }
    context_.setup.edit([this](SimSetupRecord&, SeatSetupRecord& seats) {
        seats.SeatPlayNumber.at(static_cast<std::size_t>(request_.seat)) = static_cast<std::int16_t>(multiNumber_);
    });
    return std::nullopt;
}

// Only warns: the strategy is already on file, and save closes the window afterwards. A negative
// number marks a row without a member, while 0 counts as set. All ten rows are checked, and the
// return after the first gap keeps the message from appearing more than once.
void PlayMultiWindow::afterStore() {
    if (rows_.mode != kNextCard) return;
    for (const MultiRow& row : rows_.rows)
        if (row.strategy < 0) {
            context_.ShowMessage("All strategies must be set to run a Next-Carding sim.");
            return;
        }
}

}  // namespace zb::strategy
