// What the run commands ask of the set-up window's pages: the controls the
// Simulate command and the multi-sim rules read and set, and the pages' load,
// save and seat-layout routines. The set-up area implements LaunchPages over
// its pages (app/setup/widgets/launch_pages.h) and the program hands it to
// the run area's launch (app/run/logic/launch.h), so that neither area
// includes the other. Plain C++.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace zb::run {

// The limits of a spin field.
struct SpinLimits {
    int low = 0;
    int high = 0;
    bool operator==(const SpinLimits&) const = default;
};

// The limits of the set-up window's fields that bound the value fields.
struct SetupFieldLimits {
    SpinLimits shufflePoint;               // sp(10)
    SpinLimits roundsPerShoe;              // sp(13)
    SpinLimits playErrors;                 // sp(7)
    SpinLimits betErrors;                  // sp(6)
    std::array<SpinLimits, 8> mriSlice{};  // spMRI(0..7)
};

// Text boxes the command reads or sets.
enum class LaunchText {
    Rounds,            // Text2, "Rounds (Millions)"
    Shuffles,          // TextShuf, shuffles before new decks
    SessionBankroll,   // SessText(0)
    SessionTarget,     // SessText(1)
    SessionMaxLength,  // SessText(2)
    RebatePercent,     // SessText(3)
    SessionMinLength,  // SessText(7)
    HeatEvery1,        // HeatText(0), "Every x Hands" of level 1
    HeatFor1,          // HeatText(1)
    HeatEvery2,        // HeatText(2)
    HeatFor2,          // HeatText(3)
};

class LaunchPages {
public:
    virtual ~LaunchPages() = default;
    // The simulator chosen in the list (its index, 0 Standard ... 4).
    virtual int simulatorChoice() const = 0;
    // The "Keep a log" check box.
    virtual bool keepLogChecked() const = 0;
    virtual void setKeepLogChecked(bool on) = 0;
    // The "Use modified shoe" check box.
    virtual bool modifiedShoeChecked() const = 0;
    // The decks spinner, and row 2 of the shoe grid (cards per rank, ace first).
    virtual int decks() const = 0;
    virtual void setShoeRow(const std::array<int, 10>& cardsPerRank) = 0;
    // A text box: its text, the number it holds as the pages read numbers
    // (nothing when it is not numeric), a new text, the keyboard focus.
    virtual std::string text(LaunchText box) const = 0;
    virtual std::optional<double> number(LaunchText box) const = 0;
    virtual void setText(LaunchText box, const std::string& text) = 0;
    virtual void focus(LaunchText box) = 0;
    // The heat-level check boxes 0 and 1 (-1 ticked, 0 not).
    virtual int heatOn(int level) const = 0;
    // The tabs of the playing page, one per player.
    virtual int playerTabCount() const = 0;
    // The seat tab strips of the playing, betting and count pages back to
    // their first tab; the notice panel hidden.
    virtual void resetSeatTabs() = 0;
    virtual void hideNoticePanel() = 0;
    // The set-up pages' routines: stores every page into the records and
    // writes the pair; lays out the seats; stores the pages and writes the
    // set-up record (false when a field was refused, which was reported);
    // shows the records on the pages.
    virtual void SaveTcPageToSetup() = 0;
    virtual void doseats() = 0;
    virtual bool SaveFormToSetup() = 0;
    virtual void getcfg() = 0;
    // While held, a file of the pair the routines above could not write is
    // not said by the pages: the first failure is kept, as the pages would
    // say it, for the command's one message. Pages that never fail to write
    // keep nothing.
    virtual void holdWriteFailures(bool hold) { (void)hold; }
    virtual std::string heldWriteFailure() const { return {}; }

    // What the multi-sim rules dialog reads of the set-up window: the limits
    // of the fields that bound its values, and whether the penetration is
    // given in rounds per shoe.
    virtual SetupFieldLimits multiSimLimits() const = 0;
    virtual bool roundsPerShoePenetration() const = 0;
};

}  // namespace zb::run
