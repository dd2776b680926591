// The set-up pages as the run commands see them (run::LaunchPages): the
// controls the Simulate command and the multi-sim rules read and set, and
// the pages' load, save and seat-layout routines, over the set-up pages of
// the set-up window.
#pragma once

#include "app/context/launch_pages_port.h"

namespace zb::setup {

class SetupPages;

class SetupLaunchPages : public run::LaunchPages {
public:
    explicit SetupLaunchPages(SetupPages& pages) : pages_(pages) {}

    int simulatorChoice() const override;
    bool keepLogChecked() const override;
    void setKeepLogChecked(bool on) override;
    bool modifiedShoeChecked() const override;
    int decks() const override;
    void setShoeRow(const std::array<int, 10>& cardsPerRank) override;
    std::string text(run::LaunchText box) const override;
    std::optional<double> number(run::LaunchText box) const override;
    void setText(run::LaunchText box, const std::string& text) override;
    void focus(run::LaunchText box) override;
    int heatOn(int level) const override;
    int playerTabCount() const override;
    void resetSeatTabs() override;
    void hideNoticePanel() override;
    void SaveTcPageToSetup() override;
    void doseats() override;
    bool SaveFormToSetup() override;
    void getcfg() override;
    void holdWriteFailures(bool hold) override;
    std::string heldWriteFailure() const override;
    run::SetupFieldLimits multiSimLimits() const override;
    bool roundsPerShoePenetration() const override;

private:
    SetupPages& pages_;
};

}  // namespace zb::setup
