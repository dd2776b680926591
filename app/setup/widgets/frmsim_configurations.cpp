// The configuration commands of frmsim: the configuration page and its tree,
// create, open, reopen, delete and rename, and the loading of a
// configuration into the pages.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <stdexcept>

#include "app/context/app_context.h"
#include "app/context/balloon_service.h"
#include "app/setup/logic/configurations.h"
#include "app/setup/logic/main_toolbar.h"
#include "app/setup/logic/report_setup.h"
#include "app/setup/logic/screen_print.h"
#include "app/setup/models/configuration_tree_model.h"
#include "app/setup/widgets/frmrename.h"
#include "app/setup/widgets/frmsim.h"
#include "app/setup/widgets/setup_pages.h"
#include "app/setup/widgets/transition_stack.h"
#include "common/archive/archive_zip.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/report/qt/window_capture.h"
#include "common/report/report_kinds.h"
#include "common/services/program_services.h"
#include "common/services/qt/qt_text.h"

namespace zb {

namespace fs = std::filesystem;

// --- the tree

void frmsim::LoadSST2() {
    if (!configurations_) {
        configurations_ = new ConfigurationTreeModel(this);
        SST->setModel(configurations_);
        connect(SST, &QTreeView::doubleClicked, this, [this] { cmdInit_Click(); });
    }
    const bool newMode = LastToolName == "new";
    const auto nodes = setup::configurationTree(newMode, setup::recentConfigs(ctx_.settings.Settings),
                                                setup::listConfigurationNames(ctx_.folders.data));
    SST->setUpdatesEnabled(false);
    configurations_->rebuild(nodes);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].expanded) SST->expand(configurations_->indexForNode(i));
    SST->clearSelection();
    if (LastToolName == "open") {
        if (auto node = setup::nodeToSelect(nodes, trimRight(ctx_.settings.Settings.CurrentSetupName))) {
            const QModelIndex index = configurations_->indexForNode(*node);
            SST->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        }
    }
    SST->setUpdatesEnabled(true);
}

void frmsim::DoFlip2() {
    const bool openMode = LastToolName == "open";
    if (!openMode && LastToolName != "new") return;
    pages_->SaveTcPageToSetup();
    if (openMode) {
        SSPanel1_2->setText("Click on the configuration that you wish to modify and hit OPEN.");
        cmdInit->setText("Open");
        LoadSST2();
        Frame3D1_2->hide();
        CmdDel->show();
        cmdInit->show();
        cmdRename->show();
    } else {
        SSPanel1_2->setText(
            "You may base a new configuration on a Template or another user configuration. Enter a new name "
            "below, "
            "click on a configuration at the right if you wish, and press INIT.");
        cmdInit->setText("Init");
        CmdDel->hide();
        cmdRename->hide();
        cmdInit->show();
        LoadSST2();
        // A new configuration's name starts empty: the name typed for the
        // last one is not the start of the next.
        OptName->clear();
        Frame3D1_2->show();
    }
    markPageTool(LastToolName);
    PageIndex = setup::kConfigurationPage;
    DoTran1();
    if (openMode)
        cmdInit->setFocus();
    else
        OptName->setFocus();
}

std::vector<QModelIndex> frmsim::selectedConfigurationNodes() const {
    std::vector<QModelIndex> nodes;
    if (!SST->selectionModel()) return nodes;
    for (const QModelIndex& index : SST->selectionModel()->selectedIndexes())
        nodes.push_back(index);
    return nodes;
}

// --- loading a configuration

void frmsim::OpenSetupFiles() {
    // 1. The page shown so far goes into the configuration open so far.
    if (!FormBusy) pages_->SaveTcPageToSetup();
    // 2. The settings hold the configuration's name already: it was saved
    //    when it was chosen.
    // 3.-5. The pair, brought up to date in memory. A pair that is short or
    //       damaged is refused whole, and the user is told which file and
    //       what is wrong (the name is blanked, so the callers stop).
    const std::string name = trimRight(ctx_.settings.Settings.CurrentSetupName);
    try {
        SetupPair pair = loadSetupPair(ctx_.folders.data, name);
        if (const std::string problem = setupPairProblem(pair, name); !problem.empty())
            throw std::runtime_error(problem);
        scaleBonusPayoffs(pair.sim);
        ctx_.setup.replace(pair.sim, pair.seat);
    } catch (const std::exception& e) {
        ctx_.settings.update([](SettingsRecord& s) { s.CurrentSetupName = ""; });
        ctx_.ShowMessage("The configuration " + name + " cannot be opened: " + e.what() +
                         ". Its files were left as they were.");
        return;
    }
    // 6. The pages show the pair just read.
    pages_->getcfg();
}

void frmsim::showConfiguration() {
    // The pages show the configuration on the Setup page.
    PageIndex = setup::kSetupPage;
    DoTran1();
    vtab1->update();
    ConfigurationOpen = true;
    pages_->setConfigurationOpen(true);
    showCaption();
    markPageTool("Setup");
}

void frmsim::cmdInit_Click() {
    // 1. The typed name is cleaned in both modes.
    const std::string name = setup::cleanConfigurationName(OptName->text().toStdString());
    OptName->setText(qs(name));
    const SettingsRecord& settings = ctx_.settings.Settings;
    const fs::path& data = ctx_.folders.data;
    const std::vector<QModelIndex> selected = selectedConfigurationNodes();
    const QModelIndex focus = SST->currentIndex();
    const bool configurationSelected = !selected.empty() && ConfigurationTreeModel::depthOf(focus) == 3;
    // The configuration open so far is saved before another takes the pages'
    // place; a typed value the save refuses (it is named) keeps it open, with
    // what was typed.
    if (ConfigurationOpen && !pages_->savePagesBeforeReplacing()) return;

    if (LastToolName == "open") {
        // 2. Open mode.
        if (!configurationSelected) {
            ctx_.ShowMessage(setup::kSelectConfiguration);
            return;
        }
        const std::string chosen = focus.data().toString().toStdString();
        ctx_.settings.update(
            [&](SettingsRecord& s) { s.CurrentSetupName = setup::storedConfigurationName(chosen); });
        if (!setup::configurationNameProblem(chosen).empty() || !FileExists(data / (chosen + ".zba"))) {
            ctx_.ShowMessage(setup::kNotFound);
            return;
        }
    } else {
        // 3. New mode: the checks.
        const std::string problem = setup::configurationNameProblem(name);
        if (!problem.empty()) {
            ctx_.ShowMessage(problem);
            return;
        }
        const std::string stored = setup::storedConfigurationName(name);
        if (FileExists(data / (name + ".zba")) || FileExists(data / (stored + ".zba"))) {
            ctx_.ShowMessage(setup::kNameExists);
            return;
        }
        // 4. Create it from the chosen base, or from the sample pair.
        const std::string base =
            configurationSelected ? focus.data().toString().toStdString() : kSampleSetupName;
        try {
            SetupPair pair = loadSetupPair(data, base);
            scaleBonusPayoffs(pair.sim);
            pair.seat.SetupName = stored;
            saveSetupPair(data, stored, pair);
        } catch (const std::exception& e) {
            ctx_.ShowMessage(std::string("The configuration could not be created: ") + e.what());
            return;
        }
        ctx_.settings.update([&](SettingsRecord& s) { s.CurrentSetupName = stored; });
    }
    // 5. Load and show it (a pair that cannot be opened has been told).
    FormBusy = true;
    OpenSetupFiles();
    FormBusy = false;
    if (trimRight(settings.CurrentSetupName).empty()) return;
    // 6. The window shows the configuration's name and page.
    showConfiguration();
    // 7. The seat record carries the configuration's name.
    const std::string opened = trimRight(settings.CurrentSetupName);
    ctx_.setup.edit([&](SimSetupRecord&, SeatSetupRecord& seats) { seats.SetupName = opened; });
    // 8. The recent list.
    ctx_.settings.update([&](SettingsRecord& s) { setup::rememberRecent(s, opened); });
}

void frmsim::cmdDo_Click(int index) {
    if (index == 1) return;
    attachBalloons();
    if (index == 0 || index == 2) {
        LastToolName = index == 0 ? "new" : "open";
        DoFlip2();
    } else if (index == 3) {
        // The batch window's own pair is never reopened here.
        if (trimRight(ctx_.settings.Settings.CurrentSetupName) == "Qmd2")
            ctx_.settings.update([](SettingsRecord& s) { s.CurrentSetupName = ""; });
        if (!openPrevious()) return;
    }
    refreshStep();
}

bool frmsim::openPrevious() {
    const std::string name = trimRight(ctx_.settings.Settings.CurrentSetupName);
    if (name.empty() || !setup::configurationNameProblem(name).empty() ||
        !FileExists(ctx_.folders.data / (name + ".zba")))
        return false;
    FormBusy = true;
    OpenSetupFiles();
    FormBusy = false;
    if (trimRight(ctx_.settings.Settings.CurrentSetupName).empty()) return false;
    showConfiguration();
    return true;
}

// --- delete and rename

void frmsim::CmdDel_Click() {
    const std::vector<QModelIndex> selected = selectedConfigurationNodes();
    const QModelIndex focus = SST->currentIndex();
    if (selected.empty() || ConfigurationTreeModel::depthOf(focus) != 3) {
        ctx_.ShowMessage(setup::kSelectConfiguration);
        return;
    }
    const SettingsRecord& settings = ctx_.settings.Settings;
    const QModelIndex first = selected.front();
    if (selected.size() == 1 && configurations_->rowCount(first) == 0) {
        const std::string name = focus.data().toString().toStdString();
        if (!ctx_.ask().confirm("Delete Confirm",
                                "Are you sure you want to delete this configuration " + name, false))
            return;
        setup::deleteConfigurationFiles(ctx_.folders.data, name);
        // The open configuration is closed, so no later save brings it back.
        if (name == trimRight(settings.CurrentSetupName)) {
            ConfigurationOpen = false;
            pages_->setConfigurationOpen(false);
            showCaption();
            ctx_.settings.update([](SettingsRecord& s) { s.CurrentSetupName = ""; });
        }
        bool forgotten = false;
        ctx_.settings.update([&](SettingsRecord& s) { forgotten = setup::forgetRecent(s, name); });
        if (forgotten) {
            LoadSST2();
            return;
        }
        LoadSST2();
        ConfigurationOpen = false;
        pages_->setConfigurationOpen(false);
        showCaption();
        return;
    }
    if (!ctx_.ask().confirm(
            "Confirm Delete",
            "Are you sure you want to delete " + std::to_string(selected.size()) + " configurations?", true))
        return;
    if (configurations_->rowCount(first) > 0) {
        ctx_.ask().showNotice({QApplication::applicationName().toStdString(), setup::kFolderCannotBeDeleted,
                               BoxIcon::Information});
        return;
    }
    for (const QModelIndex& index : selected) {
        const std::string name = index.data().toString().toStdString();
        setup::deleteConfigurationFiles(ctx_.folders.data, name);
        if (name == trimRight(settings.CurrentSetupName))
            ctx_.settings.update([](SettingsRecord& s) { s.CurrentSetupName = ""; });
    }
    LoadSST2();
    ConfigurationOpen = false;
    pages_->setConfigurationOpen(false);
    showCaption();
}

void frmsim::cmdRename_Click() {
    const QModelIndex focus = SST->currentIndex();
    if (selectedConfigurationNodes().empty() || ConfigurationTreeModel::depthOf(focus) != 3) {
        ctx_.ShowMessage(setup::kSelectConfiguration);
        return;
    }
    const std::string from = focus.data().toString().toStdString();
    // The rename dialog stands over this window: its balloons stay silent.
    if (ctx_.balloons) ctx_.balloons->release(BalloonService::Window::Main);
    if (showRename) {
        showRename(from);
    } else {
        frmRename dialog(ctx_, 0, from, this);
        dialog.exec();
    }
    LoadSST2();
    ConfigurationOpen = false;
    pages_->setConfigurationOpen(false);
    showCaption();
}

// --- screen print and unzip

void frmsim::printPages() {
    // The pictures of the set-up pages, taken now: each page rendered as it
    // would show (the capture draws a page that is not on show), the Complex
    // page once for each of its tabs in use, which is then put back.
    std::vector<std::uint32_t> complexTabColours;
    setup::FormControls* controls = pages_->formControls();
    const setup::ControlId complexTabs{setup::Ctl::VTABD};
    if (controls && controls->has(complexTabs)) complexTabColours = controls->state(complexTabs).itemColours;
    const int complexTabShown = controls && controls->has(complexTabs) ? controls->value(complexTabs) : 0;
    std::vector<report::ReportPicture> captures;
    for (const setup::ScreenPrintPage& page : setup::screenPrintPages(complexTabColours)) {
        QWidget* widget = pages_->pageWidget(page.page);
        if (!widget) continue;
        if (page.complexTab >= 0 && controls) controls->setValue(complexTabs, page.complexTab);
        if (widget->size().isEmpty()) widget->resize(vtab1->size());
        captures.push_back(report::CaptureFormToPicture(widget, false));
    }
    if (controls && controls->has(complexTabs) && controls->value(complexTabs) != complexTabShown)
        controls->setValue(complexTabs, complexTabShown);
    ReportJob job;
    job.kind = report::kSetupScreenPrint;
    job.preview = true;
    job.draw = [caption = windowTitle().toStdString(), captures = std::move(captures),
                twipsPerPixel = ctx_.theme.TwipsPerPixel](report::ReportDocument& doc) {
        setup::PrintSetupScreens(doc, caption, captures, twipsPerPixel);
    };
    ctx_.reports().requestReport(this, job);
}

const setup::FormControls* frmsim::setupControls() {
    return pages_->formControls();
}

std::optional<SetupReportFacts> frmsim::setupReportFacts() {
    setup::FormControls* controls = pages_->formControls();
    if (!controls) return std::nullopt;
    SetupReportFacts facts;
    facts.configurationValues = setup::reportConfigurationValues(*controls);
    facts.rules = setup::collectRuleEntries(*controls);
    return facts;
}

}  // namespace zb
