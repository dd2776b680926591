// The interlocks of the set-up pages: what a click or a change of one control
// does to the others. Each handler runs on a user's change and on a change
// made by code alike (the load relies on that); a change one handler makes
// runs that control's own handler at once, so the rules cascade until no
// control changes.
//
// The rule and option check boxes, the shoe and penetration, the sessions and
// heat, hole- and next-carding, the option groups of the pages, and the spin
// buttons with the limits that follow the decks and the players.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/setup/logic/setup_form.h"
#include "app/setup/logic/text_numbers.h"

namespace zb::setup {

namespace {

ControlId box(int index) {
    return {Ctl::optx, index};
}

constexpr const char* kTooManySeats =
    "You have players using multiple seats. You cannot use more than seven seats. Note: Due to a Microsoft "
    "bug, "
    "you must use the ESC key to exit this message.";

}  // namespace

// --- Rule and option check boxes ---------------------------------------

void SetupForm::ruleBoxClick(int i, bool s) {
    auto ticked = [this](int index) { return controls_.ticked(box(index)); };
    auto set = [this](int index, bool state) { controls_.setChecked(box(index), state); };

    // 1. Zombie needs Push 22 and a dealer who completes the hand; Down Under
    // excludes both and hides what the hole card shows.
    if (i == 9) {
        set(35, s);
        set(3, s);
    }
    if (i == 3 && s) {
        set(35, true);
        set(11, false);
    }
    if (i == 11 && s) {
        set(3, false);
        set(9, false);
    }
    if (i == 11) {
        controls_.setVisible({Ctl::Panel3D6, 23}, !ticked(11));
        controls_.setVisible({Ctl::HCHands}, !ticked(11));
    }
    // 2. The unit cap of redoubling shows while Redouble is ticked.
    controls_.setVisible({Ctl::sp, 22}, ticked(206));
    controls_.setVisible({Ctl::Label3}, ticked(206));
    // 3. Under the index generator the five tie rules go together.
    if (i > 97 && i < 103 && pair_.sim.SimulatorType == kZbIndex)
        for (int tie = 98; tie <= 102; ++tie)
            set(tie, s);
    // 4. The label of the side-count chooser names what the side-count strategy serves.
    std::string chooser = "Side Count Strategy:";
    if (ticked(200)) chooser = "DD Rescue Strategy:";
    if (ticked(204)) chooser = "Discard Split Strat:";
    if (ticked(205)) chooser = "Discard Double Strat:";
    controls_.setCaption({Ctl::Label1, 0}, chooser);
    // 5. A tied Blackjack either wins or loses.
    if (i == 96 && s) set(97, false);
    if (i == 97 && s) set(96, false);
    // 6. The losses of a game without a hole card are chosen only for such a game.
    for (int k = 0; k <= 3; ++k)
        controls_.setEnabled({Ctl::OptNH, k}, ticked(23));
    // 7. A standard shoe again: four of each card and sixteen tens per deck.
    if (i == 103 && !s) {
        const int decks = controls_.value({Ctl::sp, 0});
        for (int col = 0; col <= 8; ++col)
            controls_.setCell({Ctl::GShoe}, 2, col, std::to_string(4 * decks));
        controls_.setCell({Ctl::GShoe}, 2, 9, std::to_string(16 * decks));
    }
    // 8. A bonus's payout can be typed while its rule is ticked.
    if (i >= 80 && i <= 95 && i != 94) {
        const int payout = i == 95 ? 15 : i - 80;
        const int half = i == 95 ? 14 : i - 80;
        controls_.setEnabled({Ctl::BonusP, payout}, s);
        controls_.setEnabled({Ctl::SSHalf, half}, s);
    }
    // 9. The remaining exclusions and implications, in their order.
    if (i == 20 && !s) set(203, false);
    if (i == 203 && s) set(20, true);
    if (i == 4 && s) {
        set(5, false);
        set(13, false);
    }
    if (i == 13 && !s) set(125, false);
    if (i == 125 && s) set(13, true);
    if (i == 5 && s) set(4, false);
    if (i == 13 && s) set(4, false);
    if (i == 17 && s) set(18, true);
    if (i == 18 && !s) set(17, false);
    if ((i == 17 || i == 18) && s) set(23, false);
    if (i == 23 && s) {
        set(17, false);
        set(18, false);
    }
    if (i == 2 && s) {
        set(34, false);
        set(202, false);
    }
    if (i == 34 && s) {
        set(2, false);
        set(17, false);
    }
    if (i == 202 && s) set(2, false);
    if (i == 11 && s) set(7, false);
    if (i == 18 && s) set(34, false);
    if (i == 17 && s) set(34, false);
    // 10. The tabs show which pages now differ from the standard.
    OrangeTabs();
}

// --- Shoe, penetration and cut card ------------------------------------

void SetupForm::penetrationMethodClick() {
    const int m = controls_.value({Ctl::cmbPen});
    // 1. The mixed methods count rounds without the Rule of X.
    if (m == 3 || m == 4) {
        controls_.setChecked({Ctl::optrox}, false);
        ruleOfXClick();
    }
    // 2. What each method shows.
    const bool rule = controls_.ticked({Ctl::optrox});
    const bool cutCard = m != 1;
    for (ControlId id : {ControlId{Ctl::Panel3D3, 0}, ControlId{Ctl::sp, 10}, ControlId{Ctl::Panel3D3, 1},
                         ControlId{Ctl::Panel3D8}, ControlId{Ctl::Panel3D6, 7}, ControlId{Ctl::Panel3D9}})
        controls_.setVisible(id, cutCard);
    controls_.setVisible({Ctl::optrox}, m == 1);
    const bool roundsShown = (m == 1 && !rule) || m == 3 || m == 4;
    controls_.setVisible({Ctl::Panel3D6, 5}, roundsShown);
    controls_.setVisible({Ctl::sp, 13}, roundsShown);
    controls_.setVisible({Ctl::Panel3D6, 8}, m == 1 && rule);
    controls_.setVisible({Ctl::sp, 16}, m == 1 && rule);
    controls_.setVisible({Ctl::sp, 21}, m == 2);
    // 3. Rounds per shoe: at least one, and the set-up's own value.
    controls_.setMinimum({Ctl::sp, 13}, 1);
    controls_.setValue({Ctl::sp, 13}, pair_.sim.RoundsPerShoe);
}

void SetupForm::ruleOfXClick() {
    const bool fixedRounds = controls_.value({Ctl::cmbPen}) == 1;
    const bool rule = controls_.ticked({Ctl::optrox});
    controls_.setVisible({Ctl::Panel3D6, 8}, fixedRounds && rule);
    controls_.setVisible({Ctl::sp, 16}, fixedRounds && rule);
    controls_.setVisible({Ctl::Panel3D6, 5}, fixedRounds && !rule);
    controls_.setVisible({Ctl::sp, 13}, fixedRounds && !rule);
}

void SetupForm::cutClick(int index) {
    pair_.sim.CutKind = static_cast<std::int16_t>(index);
    // The shuffling machine's options belong to a random cut.
    controls_.setVisible({Ctl::SSPanel2, 41}, controls_.selectedOption(Ctl::optCut) == 0);
}

void SetupForm::shoeGridClick(int row, int column) {
    controls_.setChecked(box(103), true);
    host_.editCell({Ctl::GShoe}, row, column);
}

// --- Sessions and heat ---------------------------------------------------

void SetupForm::sessionOptionClick() {
    controls_.setEnabled({Ctl::SessText, 1}, !controls_.ticked({Ctl::SessOpt1, 0}));
    controls_.setEnabled({Ctl::SessText, 2}, !controls_.ticked({Ctl::SessOpt1, 1}));
    OrangeTabs();
}

// --- Hole-carding and next-carding ----------------------------------------

void SetupForm::heatBoxClick(int i, bool v) {
    // 1.-3. Hole-carding and next-carding exclude each other; partial
    // next-carding needs next-carding.
    if (i == 2 && v) controls_.setChecked({Ctl::HeatOn, 3}, false);
    if (i == 3 && v) {
        controls_.setChecked({Ctl::HeatOn, 2}, false);
        controls_.setChecked({Ctl::optPartial}, false);
    }
    if (i == 3 && !v) controls_.setChecked({Ctl::OptPartialNC}, false);
    // 4. Stored at once.
    SaveFormToSetup();
    // 5. The index grid follows the hole-carding state just stored.
    if (i == 2) DoIndMask();
    // 6. The tabs show which pages now differ from the standard.
    OrangeTabs();
}

void SetupForm::partialHoleCardClick(bool v) {
    const bool indexGenerator = pair_.sim.SimulatorType == kZbIndex;
    // 1. The generation row for the index generator, the simulation rows otherwise.
    controls_.setVisible({Ctl::SSPanel2, 32}, indexGenerator && v);
    controls_.setVisible({Ctl::SSPanel2, 12}, !indexGenerator && v);
    // 2. What full hole-carding needs.
    const std::vector<ControlId> full = {{Ctl::Panel3D6, 23}, {Ctl::HCHands},      {Ctl::Panel3D6, 24},
                                         {Ctl::HCInsure},     {Ctl::OptHCPeak, 0}, {Ctl::OptHCPeak, 1},
                                         {Ctl::OptHCPeak, 2}};
    for (ControlId id : full)
        controls_.setVisible(id, !v);
    controls_.setVisible({Ctl::HeatOn, 2}, !v);
    // 3. Partial hole-carding stands instead of full hole-carding and next-carding.
    if (v) {
        controls_.setChecked({Ctl::HeatOn, 2}, false);
        controls_.setChecked({Ctl::HeatOn, 3}, false);
    }
    // 4. Outside the index generator the percentages and peeks stay.
    if (!indexGenerator)
        for (ControlId id : full)
            controls_.setVisible(id, true);
    // 5. Under Down Under the dealer's hole card is not seen.
    if (pair_.sim.DownUnderChar != 0) {
        controls_.setVisible({Ctl::Panel3D6, 23}, false);
        controls_.setVisible({Ctl::HCHands}, false);
    }
    // 6. The tabs show which pages now differ from the standard.
    OrangeTabs();
}

void SetupForm::partialNextCardClick(bool v) {
    // 1. The generation row of partial next-carding.
    controls_.setVisible({Ctl::Section, 42}, v);
    // 2. What full next-carding needs (the hole-card tab's spinners stay).
    for (ControlId id :
         {ControlId{Ctl::Panel3D6, 23}, ControlId{Ctl::Panel3D6, 24}, ControlId{Ctl::Panel3D6, 25},
          ControlId{Ctl::Panel3D6, 26}, ControlId{Ctl::NCHands}, ControlId{Ctl::NCNextCard}})
        controls_.setVisible(id, !v);
    // 3. Partial next-carding is next-carding.
    if (v) controls_.setChecked({Ctl::HeatOn, 3}, true);
}

void SetupForm::cardGroupClick(int k, bool v) {
    if (!v) return;
    // Every card is in at most one of the three simulation rows.
    auto untick = [this](int index) { controls_.setChecked({Ctl::optParts, index}, false); };
    if (k >= 26 && k <= 38) {
        untick(k + 13);
        untick(k + 26);
    } else if (k >= 39 && k <= 51) {
        untick(k + 13);
        untick(k - 13);
    } else if (k >= 52 && k <= 64) {
        untick(k - 13);
        untick(k - 26);
    }
}

// --- Option groups -------------------------------------------------------

void SetupForm::optionGroupClick(ControlId id) {
    const auto index = static_cast<std::int16_t>(id.index);
    if (id.array == Ctl::OptNH) pair_.sim.NoHoleCardLoss = index;
    if (id.array == Ctl::optP) pair_.sim.ShufflePrecision = index;
    if (id.array == Ctl::optSpeed) pair_.sim.IndexSpeed = index;
}

void SetupForm::recalculationClick(int index, bool ticked) {
    if (index != 0 || ticked) return;
    host_.showMessage("This option is always set.");
    controls_.setChecked({Ctl::optCalc, 0}, true);
}

void SetupForm::customTcClick(bool ticked) {
    // The custom table replaces the deck estimate and its resolution.
    controls_.setVisible({Ctl::Section, 13}, !ticked);
    controls_.setVisible({Ctl::Section, 14}, !ticked);
}

void SetupForm::createStrategyClick(bool ticked) {
    controls_.setVisible({Ctl::Text3}, ticked);
    controls_.setVisible({Ctl::SSShow}, ticked);
    if (!ticked) {
        controls_.setChecked({Ctl::optIndOpt, 7}, false);
        controls_.setChecked({Ctl::optIndOpt, 6}, false);
    }
}

void SetupForm::dataOptionClick(int index, bool ticked) {
    // Inference data, session data and the hand log are kept with massive data.
    if ((index == 0 || index == 5 || index == 188) && ticked) controls_.setChecked({Ctl::opte, 1}, true);
    if (index == 1 && !ticked) {
        controls_.setChecked({Ctl::opte, 188}, false);
        controls_.setChecked({Ctl::opte, 5}, false);
    }
}

// --- Spin buttons --------------------------------------------------------

void SetupForm::spinChange(int index) {
    if (PlayersReverting || CdCountUpdating) return;
    auto value = [this](int i) { return controls_.value({Ctl::sp, i}); };
    const int decks = value(0);

    // 1. The number of composition-dependent indexes.
    if (index == 11) {
        cdCountChange();
        return;
    }
    // A seat the user brings into play without a betting strategy takes one
    // (a loaded set-up is shown as it is).
    if (index == 9 && !SetupLoading) giveSeatsABettingStrategy(value(9));
    // 2. Under the multi-seat simulators the players' hands must fit seven seats.
    if (index == 9 && multiSeat(pair_.sim.SimulatorType)) {
        const int players = value(9);
        int seats = 0;
        for (int p = 0; p < std::min(players, 7); ++p)
            seats += pair_.seat.SeatHands[static_cast<std::size_t>(p)];
        if (seats > kMostSeats) {
            PlayersReverting = true;
            controls_.setValue({Ctl::sp, 9}, players - 1);
            PlayersReverting = false;
            host_.showMessageBox(kTooManySeats);
            return;
        }
        doseats();
    }
    // 3. Your seat and the players that come and go are among the players.
    if ((index == 82 || index == 9) && value(82) > value(9)) controls_.setValue({Ctl::sp, 82}, value(9));
    if ((index == 14 || index == 9) && value(14) + 1 > value(9))
        controls_.setValue({Ctl::sp, 14}, value(9) - 1);
    // 4. The shuffle point lies within the shoe.
    if (index == 0) controls_.setMaximum({Ctl::sp, 10}, 52 * decks - 1);
    // 5. A standard shoe follows the decks.
    if (index == 0 && !controls_.ticked(box(103))) {
        for (int col = 0; col <= 8; ++col)
            controls_.setCell({Ctl::GShoe}, 2, col, std::to_string(4 * decks));
        controls_.setCell({Ctl::GShoe}, 2, 9, std::to_string(16 * decks));
        for (int col : {9, 0, 1, 2, 3, 4, 5, 6, 7, 8})
            pair_.sim.ShoeContents[static_cast<std::size_t>(col)] = static_cast<std::int16_t>(
                std::abs(wholeNumberOr(controls_.cell({Ctl::GShoe}, 2, col), 0, -32768, 32767)));
    }
    // 6. Burn cards and rounds per shoe within what the shoe holds; the penetration displays.
    controls_.setMaximum({Ctl::sp, 12}, 52 * decks - value(10));
    limitRoundsPerShoe();
    DoPanels();
    // 7. The three card ranges of the deck estimation stay in order (not
    // after a failed load or a shoe whose displays cannot be worked out).
    if (SetupError) return;
    if (index == 8 && value(4) <= value(8)) controls_.setValue({Ctl::sp, 4}, value(8) + 1);
    if (index == 4 && value(8) >= value(4)) controls_.setValue({Ctl::sp, 8}, value(4) - 1);
    if (index == 8 || index == 4) {
        controls_.setCaption({Ctl::LBLC, 1}, std::to_string(value(8) + 1) + " -");
        controls_.setCaption({Ctl::LBLC, 2}, std::to_string(value(4) + 1) + " - End of Shoe");
    }
}

void SetupForm::limitRoundsPerShoe() {
    const int decks = controls_.value({Ctl::sp, 0});
    const int players = controls_.value({Ctl::sp, 9});
    controls_.setMaximum({Ctl::sp, 13},
                         static_cast<int>(std::floor((52.0 * decks - 1) / (2.8 * (players + 1)))));
}

void SetupForm::mriSpinChange(int index) {
    if (index >= 10) return;
    const ControlId low{Ctl::spMRI, index - index % 2};
    const ControlId high{Ctl::spMRI, index - index % 2 + 1};
    if (controls_.value(high) >= controls_.value(low)) return;
    // The bound that was not changed follows the one that was.
    if (index % 2 == 0)
        controls_.setValue(high, controls_.value(low));
    else
        controls_.setValue(low, controls_.value(high));
}

void SetupForm::mriBoxClick() {
    SimSetupRecord& r = pair_.sim;
    r.DataLimitKind = 0;
    for (int i = 1; i <= 7; ++i) {
        const bool ticked = controls_.ticked({Ctl::OptMRI, i});
        if (ticked) r.DataLimitKind = static_cast<std::int16_t>(i);
        r.DataLimitChecks[static_cast<std::size_t>(i)] = ticked ? -1 : 0;
    }
    const bool on = r.DataLimitKind != 0;
    controls_.setCaption({Ctl::Label6}, on ? "MRI On" : "MRI Off");
    controls_.setColour({Ctl::Label6}, on ? kRed : kBlack);
}

}  // namespace zb::setup
