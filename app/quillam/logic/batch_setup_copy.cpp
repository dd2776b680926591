// The viewed batch's set-up in a detached copy of the set-up controls; see
// batch_setup_copy.h.
#include "app/quillam/logic/batch_setup_copy.h"

#include <fstream>
#include <system_error>

#include "app/setup/logic/configurations.h"
#include "app/setup/logic/text_numbers.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/quillam_table_record.h"

namespace zb::quillam {

namespace {

using setup::ControlId;
using setup::Ctl;
using setup::FormControls;

void number(FormControls& c, ControlId id, int value) {
    c.setValue(id, value);
}

// A check box from a flag held as a number or a character code.
void tick(FormControls& c, ControlId id, int value) {
    c.setChecked(id, value != 0);
}

// Strips blanks at both ends; a text of blanks alone gives an empty string. Only the space
// character counts as a blank at the front.
std::string trimmedText(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return trimRight(text.substr(first));
}

// Players at the table for a deck word: entries 1 to 5 of QmPlayers stand for one, two, four, six
// and eight decks. Any other word falls through to the eight-deck entry, so the caller checks the
// word first.
int seatPlayers(const SimSetupRecord& batch, const std::string& deckWord) {
    if (deckWord == "Single") return batch.QmPlayers[1];
    if (deckWord == "Double") return batch.QmPlayers[2];
    if (deckWord == "Four") return batch.QmPlayers[3];
    if (deckWord == "Six") return batch.QmPlayers[4];
    return batch.QmPlayers[5];
}

}  // namespace

BatchSetup readBatchSetup(const std::filesystem::path& tableFile) {
    // The set-up records hold only their leading part of records 321 and
    // 322: the file ends with the sim set-up.
    const std::size_t seatAt = quillam_file::kRecordSize * (quillam_file::kSeatSetupRecord - 1);
    // Record numbers count from 1, hence the minus one: record 322 begins after 321 whole records.
    // The sim set-up lies behind the seat set-up, so a file long enough for it also holds the
    // seat's.
    const std::size_t simAt = quillam_file::kRecordSize * (quillam_file::kSimSetupRecord - 1);
    const std::size_t needed = simAt + SimSetupRecord::kSize;
    std::error_code ec;
    // With the error code given, a failed look-up does not throw by itself: a folder or an
    // unreachable path is reported as missing too.
    if (!std::filesystem::is_regular_file(tableFile, ec)) throw FileError(tableFile, "is missing");
    const auto size = std::filesystem::file_size(tableFile, ec);
    // The error is tested before the size because a failed file_size returns the largest possible
    // number, which would pass the length test. The message then gives 0 bytes.
    if (ec || size < needed)
        throw FileError(tableFile, "is too short to hold the batch's set-up (" +
                                       std::to_string(ec ? 0 : size) + " bytes)");
    std::ifstream in(tableFile, std::ios::binary);
    const auto readAt = [&](std::size_t at, std::size_t length) {
        Bytes bytes(length);
        in.seekg(static_cast<std::streamoff>(at));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length));
        // One test covers all three failures: a file that did not open, a seek that failed and a
        // read that came up short each leave the stream in a failed state.
        if (!in) throw FileError(tableFile, "cannot be read");
        return bytes;
    };
    BatchSetup pair;
    pair.seat = SeatSetupRecord::fromBytes(readAt(seatAt, SeatSetupRecord::kSize));
    pair.sim = SimSetupRecord::fromBytes(readAt(simAt, SimSetupRecord::kSize));
    return pair;
}

// The order of the writes matters, because several controls are written more than once and the
// later value replaces the earlier one. `z` is changed when its payoffs are still unscaled, so the
// caller's record differs afterwards.
std::string getcfgz(FormControls& c, SimSetupRecord& z, const SeatSetupRecord& s,
                    const std::string& productWord) {
    number(c, {Ctl::sp, 16}, z.ShowRoundsSpin);
    number(c, {Ctl::sp, 9}, s.PlayerCount);
    number(c, {Ctl::sp, 14}, z.SkipPlayers);
    number(c, {Ctl::sp, 82}, z.YourSeat);
    number(c, {Ctl::sp, 0}, z.DecksChar);
    number(c, {Ctl::sp, 10}, z.ShufflePointCards);
    tick(c, {Ctl::opte, 179}, s.SeatSwitchHidden);
    tick(c, {Ctl::optx, 7}, z.FaceDownChar);
    for (int k = 0; k < 24; ++k)
        tick(c, {Ctl::optx, 80 + k}, z.BonusFlags[static_cast<std::size_t>(k)]);
    // Old set-ups hold their bonus payoffs unscaled.
    if (z.BonusPayoffsScaled != -1) {
        // All 16 payoffs are scaled although only the first 14 are shown, so that the record stays
        // in one unit. A stored 3 becomes 15. Values up to 6553 still fit 16 bits after the
        // multiplication.
        for (int k = 0; k < 16; ++k) {
            auto& payoff = z.BonusPayoffs[static_cast<std::size_t>(k)];
            payoff = static_cast<std::int16_t>(payoff * 5);
        }
        // The mark keeps a second call with the same record from multiplying again.
        z.BonusPayoffsScaled = -1;
    }
    for (int k = 0; k < 14; ++k)
        c.setText({Ctl::BonusP, k}, std::to_string(z.BonusPayoffs[static_cast<std::size_t>(k)]));
    tick(c, {Ctl::optx, 1}, z.SoftDoubleHardChar);
    tick(c, {Ctl::optx, 0}, z.DasChar);
    number(c, {Ctl::sp, 2}, z.MaxSplitHands);
    number(c, {Ctl::cmbHDD}, z.HardDoubleKind);
    number(c, {Ctl::cmbSDD}, z.SoftDoubleKind);
    number(c, {Ctl::sp, 3}, z.DoubleMaxCards);
    c.setChecked({Ctl::optx, 3}, false);
    c.setChecked({Ctl::optx, 79}, false);
    tick(c, {Ctl::optx, 52}, z.ExactPairsChar);
    tick(c, {Ctl::optx, 4}, z.NoSplitAcesChar);
    tick(c, {Ctl::optx, 13}, z.DrawSplitAcesChar);
    number(c, {Ctl::cmbOther}, z.OtherPlayersKind);
    tick(c, {Ctl::optx, 5}, z.ResplitAcesChar);
    tick(c, {Ctl::optx, 20}, z.InsuranceChar);
    // One code drives two boxes: 1 checks the first, 3 the second, and any other code leaves both
    // clear.
    c.setChecked({Ctl::optx, 2}, z.SurrenderChar == 1);
    c.setChecked({Ctl::optx, 34}, z.SurrenderChar == 3);
    tick(c, {Ctl::optx, 6}, z.H17Char);
    c.setChecked({Ctl::optx, 23}, false);
    tick(c, {Ctl::optx, 201}, z.MultiCardSurrender);
    if (z.NoHoleCardChar == 1 || z.NoHoleCardChar == 2) c.setChecked({Ctl::optx, 23}, true);
    // Code 2 checks box 18 alone, 1 checks 18 and 17, and 0 clears both. Any other code leaves the
    // two boxes as they were.
    switch (z.PeekChar) {
        case 2:
            c.setChecked({Ctl::optx, 18}, true);
            c.setChecked({Ctl::optx, 17}, false);
            break;
        case 1:
            c.setChecked({Ctl::optx, 18}, true);
            c.setChecked({Ctl::optx, 17}, true);
            break;
        case 0:
            c.setChecked({Ctl::optx, 18}, false);
            c.setChecked({Ctl::optx, 17}, false);
            break;
        default:
            break;
    }
    c.setChecked({Ctl::optx, 9}, z.LegacyCode1166 == 2);
    // Boxes 80 to 82 were filled from the first three bonus flags above. They are cleared here so
    // that the blackjack bonus code alone decides them: at most one ends up checked, and none for
    // a code other than 4, 6 or 7.
    for (int k = 80; k <= 82; ++k)
        c.setChecked({Ctl::optx, k}, false);
    if (z.BlackjackBonusCode == 4) c.setChecked({Ctl::optx, 81}, true);
    if (z.BlackjackBonusCode == 7) c.setChecked({Ctl::optx, 80}, true);
    if (z.BlackjackBonusCode == 6) c.setChecked({Ctl::optx, 82}, true);
    number(c, {Ctl::sp, 1}, z.RoundsPerHour);
    number(c, {Ctl::sp, 12}, z.BurnCards);
    c.setText({Ctl::Text2}, setup::roundsInMillionsText(z.TotalRounds));
    tick(c, {Ctl::optx, 8}, z.BurnSeenChar);
    // Box 79 was cleared further up; this is the value it keeps.
    tick(c, {Ctl::optx, 79}, z.BurnEachRoundChar);
    tick(c, {Ctl::opte, 174}, z.LastCardChar);
    tick(c, {Ctl::opte, 1}, z.MassiveData);
    number(c, {Ctl::cmbSim}, z.SimulatorType);
    tick(c, {Ctl::opte, 0}, s.InferenceDataOn);
    number(c, {Ctl::sp, 8}, z.SpreadMinCopy);
    number(c, {Ctl::cmbPen}, z.PenetrationMode);
    tick(c, {Ctl::optrox}, s.PlayersPlusRoundsOn);
    number(c, {Ctl::sp, 13}, z.RoundsPerShoe);
    number(c, {Ctl::sp, 16}, s.PlayersPlusRounds);
    const std::string caption =
        productWord + " High Speed Simulator: " + trimmedText(s.SetupName) + " " + setup::shownSetupTitle(s.SetupTitle);
    // From here on, the per-seat fields are read at index 0 only: the controls show the first
    // seat's strategies and options.
    c.setCaption({Ctl::pnlbased}, trimmedText(s.SeatPlayName[0]));
    c.setCaption({Ctl::pnlSC}, trimmedText(s.SeatSideCountName[0]));
    c.setCaption({Ctl::pnlSCB}, trimmedText(s.SeatSideCountBetName[0]));
    c.setCaption({Ctl::pnlInf}, trimmedText(s.SeatInferenceName[0]));
    c.setChecked({Ctl::optTrueEdge}, s.SeatHalfTcChar[0] == 'Y');
    tick(c, {Ctl::optx, 4}, z.NoSplitAcesChar);
    tick(c, {Ctl::optx, 203}, z.InsureBlackjackOnly);
    tick(c, {Ctl::optx, 35}, z.LegacyDealerCompletes);
    c.setCaption({Ctl::pnlbbbased}, trimmedText(s.SeatBetName[0]));
    tick(c, {Ctl::optvary}, s.SeatUseSpecifiedTables[0]);
    tick(c, {Ctl::OptTenSC}, s.SeatTenSideCount[0]);
    tick(c, {Ctl::optPeekRL, 1}, s.SeatPeekRight[0]);
    tick(c, {Ctl::optPeekRL, 0}, s.SeatPeekLeft[0]);
    return caption;
}

// Expects controls already filled from the batch, since whatever the view does not decide is left
// standing. The batch's surrender kind is set first and the rule index then confirms or removes
// it.
void applyViewedCombination(FormControls& c, const SimSetupRecord& batch, const ViewedCombination& view,
                            bool singleDeckDoubling) {
    // An unknown deck word gives 0, which leaves the decks, players, face-down box and doubling
    // lists untouched.
    const int decks = view.deckWord == "Single"   ? 1
                      : view.deckWord == "Double" ? 2
                      : view.deckWord == "Four"   ? 4
                      : view.deckWord == "Six"    ? 6
                      : view.deckWord == "Eight"  ? 8
                                                  : 0;
    if (decks != 0) {
        c.setValue({Ctl::sp, 0}, decks);
        c.setValue({Ctl::sp, 9}, seatPlayers(batch, view.deckWord));
        c.setChecked({Ctl::optx, 7}, decks <= 2);
        // A doubling choice of 1 selects entry 2 of the hard list and any other non-zero choice
        // entry 3; the soft list goes to entry 0. With 0 both lists keep the batch's general rule.
        if (singleDeckDoubling && decks == 1 && batch.QmDoubleKind != 0) {
            c.setValue({Ctl::cmbHDD}, batch.QmDoubleKind == 1 ? 2 : 3);
            c.setValue({Ctl::cmbSDD}, 0);
        }
    }
    // The player takes the last seat. The count is read back from its control, so this must follow
    // the deck step, and it also holds when that step was skipped.
    c.setValue({Ctl::sp, 82}, c.value({Ctl::sp, 9}));
    c.setValue({Ctl::sp, 1}, view.roundsPerHour);
    c.setValue({Ctl::sp, 10}, view.shufflePoint);
    const int kind = batch.SurrenderChar;
    c.setChecked({Ctl::optx, 2}, kind == 1);
    tick(c, {Ctl::optx, 202}, batch.EarlySurrenderAce);
    c.setChecked({Ctl::optx, 34}, kind == 3);
    const int r = view.ruleIndex;
    // An index of -1 counts as odd: resplit aces.
    c.setChecked({Ctl::optx, 5}, r % 2 != 0);
    // Outside 0 to 15 there is no rule set to decode: boxes 6 and 0 keep their values, and
    // surrender stays as the batch has it.
    if (r < 0 || r > 15) return;
    // The index is a sum of flags. For 13 = 8 + 4 + 1: 13 >= 8 checks box 6, 13 / 2 = 6 is even
    // and clears box 0, 13 / 4 = 3 is odd and means surrender, and the odd index has already
    // checked box 5.
    c.setChecked({Ctl::optx, 6}, r >= 8);
    c.setChecked({Ctl::optx, 0}, (r / 2) % 2 == 1);
    const bool surrender = (r / 4) % 2 == 1;
    // A rule set without surrender overrides the batch's own kind written above, so all three
    // surrender boxes are cleared.
    if (!surrender) {
        c.setChecked({Ctl::optx, 2}, false);
        c.setChecked({Ctl::optx, 34}, false);
        c.setChecked({Ctl::optx, 202}, false);
        return;
    }
    // The rule set has surrender but the batch names no kind, so box 2 stands in. A batch kind of
    // 1 or 3 has already checked its own box.
    if (kind == 0) c.setChecked({Ctl::optx, 2}, true);
    // Replaces the value taken from EarlySurrenderAce above: a valid rule set with surrender uses
    // the batch's separate Qm flag.
    tick(c, {Ctl::optx, 202}, batch.QmEarlySurrenderAce);
}

}  // namespace zb::quillam
