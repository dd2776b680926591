// The set-up pages as the start-up window hosts them.
//
// frmsim owns the tool bar, the menus, the page switching and the start and
// configuration pages; the editor pages (Setup, Rules, Payoffs, Playing,
// Betting, TC Calc., Indexes, Complex) come from an implementation of
// SetupPagesInterface, which frmsim embeds in its page set and calls for
// the routines it needs of them. The program always gives the real pages;
// a window tested without them gets PlaceholderSetupPages: one page per
// editor page naming it, and routines that change nothing.
#pragma once

#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "app/setup/logic/form_controls.h"
#include "app/setup/logic/window_colours.h"

namespace zb {

// What the set-up pages change of the window that hosts them.
class SetupWindowTools {
public:
    virtual ~SetupWindowTools() = default;
    // The simulator choice: the Indexes tool shows exactly for the index
    // generator (3), the Betting tool for every other simulator, and Start
    // Sim reads "Start Gen" for the index generator.
    virtual void showSimulatorTools(int simulatorType) = 0;
    // A page change: the Tools menu's Multi-Sim is enabled only on the pages
    // Setup, Rules, Payoffs, Playing, Betting, TC Calc. and Complex; the
    // window's help topic becomes the page index plus 50.
    virtual void setPageTools(int pageIndex) = 0;
    // The Nuances tool's caption blinks while a tab of the nuances page is
    // marked; switched off, it reads "Nuances" again.
    virtual void setNuancesBlink(bool on) = 0;
    // The Copy tool copies a seat's settings to all seats: enabled only on a
    // seat page under a simulator that tracks every seat.
    virtual void setCopyEnabled(bool enabled) { (void)enabled; }
    // The window's caption names the set-up the pages show.
    virtual void setWindowCaption(const std::string& caption) { (void)caption; }
    // "Modify Strategy" of the playing page for a seat (0 to 6): the
    // playing-strategy editor on the seat's strategy, or the multi-strategy
    // window on its multi-strategy, whose saved number becomes the seat's.
    virtual void modifyStrategy(int seat) { (void)seat; }
};

class SetupPagesInterface {
public:
    virtual ~SetupPagesInterface() = default;

    // The widget of an editor page, by its page index (0 to 4, 9, 10, 11);
    // frmsim takes it into its page set. Null for any other index.
    virtual QWidget* pageWidget(int pageIndex) = 0;

    // Shows the context's current records on every page. False when the
    // records cannot be shown (the pages have then said "Bad file found.").
    virtual bool getcfg() = 0;
    // Stores the true-count and strategy pages into the current records and
    // writes the open configuration; nothing while none is open.
    virtual void SaveTcPageToSetup() = 0;
    // The same for a view that leaves the pages as they are (the archive's):
    // an unfinished row of the composition-dependent list stops the save as
    // ever, unsaid (the Indexes page and the configuration's use say it).
    virtual void SaveTcPageQuietly() = 0;
    // The same save, asked for by the user (File > Save): true when both
    // files of the pair were written; false when a typed value refused it or
    // a file was not written (the pages have said why).
    virtual bool savePages() {
        SaveTcPageToSetup();
        return true;
    }
    // The save made before the pages show another set-up (another
    // configuration, an archived run's, the one a strategy window left).
    // False when a typed value refused it (the pages have named it): they
    // still hold what the user typed, and the caller shows nothing else.
    virtual bool savePagesBeforeReplacing() = 0;
    // Validates the pages and stores them into the set-up record and file;
    // false when a value was refused or the file not written (the pages have
    // said why).
    virtual bool SaveFormToSetup() = 0;
    // Lays out the seat and player panels.
    virtual void doseats() = 0;
    // Prepares the Indexes page before it is shown.
    virtual void DoIndMask() = 0;
    // Whether a configuration is open, as the pages' save routines must know.
    virtual void setConfigurationOpen(bool open) = 0;
    // The window's tools the pages change; given once by the host.
    virtual void setWindowTools(SetupWindowTools* tools) { (void)tools; }
    // The page set now shows `page` (called after every page switch): the
    // pages save the seat pages' edits and show the seat of the page.
    virtual void pageChanged(int page) { (void)page; }
    // The window's colouring reaches the pages: each control of the pages
    // named in `colours` takes its colour (the others are the window's own).
    virtual void colourControls(const std::vector<setup::ControlColour>& colours) { (void)colours; }
    // The pages' controls as they stand (the printed reports read the set-up
    // now loaded from them); none for pages without controls.
    virtual setup::FormControls* formControls() { return nullptr; }
};

class PlaceholderSetupPages : public SetupPagesInterface {
public:
    PlaceholderSetupPages();
    ~PlaceholderSetupPages() override;

    QWidget* pageWidget(int pageIndex) override;
    bool getcfg() override { return true; }
    void SaveTcPageToSetup() override {}
    void SaveTcPageQuietly() override {}
    bool savePagesBeforeReplacing() override { return true; }
    bool SaveFormToSetup() override { return true; }
    void doseats() override {}
    void DoIndMask() override {}
    void setConfigurationOpen(bool) override {}

private:
    std::map<int, QWidget*> pages_;  // handed to frmsim, which owns them once embedded
};

}  // namespace zb
