// The set-up pages of the set-up window: Setup, Rules, Payoffs, Playing,
// Betting, TC Calc., Indexes and Complex, editing the context's current
// set-up pair (CurSimSetup and CurSeatSetup).
//
// The start-up window embeds the page widgets through SetupPagesInterface
// and calls the pages' routines (load, saves, seat layout, page changes);
// the pages change the window's tools, the blinking of its Nuances tool,
// its help topic and caption through SetupWindowTools. Every decision is taken by SetupForm (logic/); the
// widgets only show the controls and pass the user's changes on.
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "app/setup/logic/setup_form.h"
#include "app/setup/widgets/setup_pages.h"

class QWidget;

namespace zb {
class AppContext;
}

namespace zb::setup {

class ControlWidgets;

class SetupPages : public QObject, public SetupPagesInterface {
    Q_OBJECT
public:
    // `host` answers the pages' messages and questions; without one the
    // context's message window and system boxes are used.
    explicit SetupPages(AppContext& context, SetupFormHost* host = nullptr, QObject* parent = nullptr);
    ~SetupPages() override;

    SetupForm& form() { return *form_; }

    // Opens "<name>.zba" / "<name>.cfa" of the data folder into the pages.
    bool openSetup(const std::string& name);
    // The widget of a control (tests).
    QWidget* control(ControlId id) const;

    // --- SetupPagesInterface
    QWidget* pageWidget(int pageIndex) override;
    bool getcfg() override;
    void SaveTcPageToSetup() override;
    void SaveTcPageQuietly() override;
    bool savePages() override;
    bool savePagesBeforeReplacing() override;
    bool SaveFormToSetup() override;
    void doseats() override;
    void DoIndMask() override;
    void setConfigurationOpen(bool open) override;
    void setWindowTools(SetupWindowTools* tools) override;
    void pageChanged(int page) override;
    void colourControls(const std::vector<ControlColour>& colours) override;
    FormControls* formControls() override { return &form_->controls(); }

private:
    // Tells the window what of its tools, help topic and caption changed.
    void afterChange();

    std::unique_ptr<SetupFormHost> ownHost_;
    std::unique_ptr<SetupForm> form_;
    ControlWidgets* widgets_ = nullptr;
    std::map<int, QWidget*> pages_;  // handed to the window, which owns them once embedded
    SetupWindowTools* windowTools_ = nullptr;
    std::map<std::string, ToolState> lastTools_;
    bool lastBlink_ = false;
    int lastSimulator_ = -2;
    std::string lastCaption_;
    int lastHelpTopic_ = -1;
};

}  // namespace zb::setup
