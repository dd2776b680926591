// The ports of the areas and their defaults; see window_ports.h.
#include "app/context/window_ports.h"

#include <iterator>

#include "common/services/messages.h"

namespace zb {

namespace {

// Says that a window is not part of this build.
class NotInThisBuild {
public:
    explicit NotInThisBuild(MessageService& messages) : messages_(messages) {}

protected:
    // `what` becomes the start of the sentence shown, so callers pass a phrase with a capital and
    // no full stop.
    void tell(const std::string& what) const { messages_.ShowMessage(notInThisBuildMessage(what)); }

private:
    MessageService& messages_;
};

// NotInThisBuild is a private base, which keeps tell() out of reach of those who hold the port.
// resultsWindowOpen() is not overridden: the port's own false already fits a build without the
// window.
class NoResultsWindows : public ResultsPort, NotInThisBuild {
public:
    using NotInThisBuild::NotInThisBuild;
    bool inThisBuild() const override { return false; }
    void showResultsWindow(QWidget*) override { tell("The results window"); }
    // The job number is ignored: the job is neither started nor stopped here, and what becomes of
    // it stays with the caller.
    void showRunWindow(QWidget*, std::uint64_t) override { tell("The results window"); }
    // A query, not a user's command, so it answers without a message; null is also what the port
    // gives while no results window is open.
    tools::ResultsLinkSource* resultsLinkSource() override { return nullptr; }
};

class NoRunWindows : public RunPort, NotInThisBuild {
public:
    using NotInThisBuild::NotInThisBuild;
    bool inThisBuild() const override { return false; }
    // Without the run area the results window cannot take a run over.
    bool launchRun(QWidget*) override {
        // The message comes before the false because the port promises that the user already knows
        // why nothing started; the caller need not explain again.
        tell("The results window");
        return false;
    }
    void extendArchivedRun(QWidget*, const std::string&) override { tell("Extending an archived run"); }
    void showMultiSimRules(QWidget*) override { tell("The multi-sim window"); }
    void showBatchDialog(QWidget*) override { tell("The batch facility"); }
    void showMultiSimStats(QWidget*, const grid::GridDescription&) override {
        tell("The multi-sim statistics window");
    }
    void abortAllWorkers() override {}
};

class NoStrategyWindows : public StrategyPort, NotInThisBuild {
public:
    using NotInThisBuild::NotInThisBuild;
    bool inThisBuild() const override { return false; }
    void loadStrategyTables() override {}
    void editPlayingStrategy(QWidget*, int) override { tell("The playing-strategy editor"); }
    // Both records come by reference and are left as they are, so the window that holds them goes
    // on with its own values.
    void modifyStrategyTables(QWidget*, int, PlayStrategyRecord&, PlayStrategyExtension&, bool) override {
        tell("The decision tables");
    }
    int editPlayingMultiStrategy(QWidget*, int, int) override {
        tell("The multi-strategy window");
        // 0 is the port's answer for a cancelled window, so the caller takes the same path as
        // after Cancel and no strategy number is taken over.
        return 0;
    }
    void maintainPlayingStrategies(QWidget*) override { tell("The playing-strategy editor"); }
    void maintainBettingStrategies(QWidget*) override { tell("The betting-strategy editor"); }
    void showEfficiencyCalculator(QWidget*) override { tell("The efficiency calculator"); }
    void showArchivedPlaying(QWidget*, const PlayStrategyRecord&) override { tell("The strategy tables window"); }
    void showArchivedBetting(QWidget*, const BetStrategyRecord&) override { tell("The betting-strategy editor"); }
    void editTwoHandsBetting(QWidget*) override { tell("The two-hands betting window"); }
    void editDepthBetting(QWidget*) override { tell("The depth betting window"); }
    void editFixedBonuses(QWidget*) override { tell("The fixed bonuses window"); }
    void showBatchThreads(QWidget*) override { tell("The threads window"); }
};

// The set-up facts, the controls and the news of a closed results window keep the port's own
// bodies: nothing, null and no action.
class NoSetupWindow : public SetupPort, NotInThisBuild {
public:
    using NotInThisBuild::NotInThisBuild;
    bool inThisBuild() const override { return false; }
    std::vector<std::string> selectedArchiveRuns() override { return {}; }
    void refreshArchiveTree() override {}
    void showPreferences(QWidget*) override { tell("The preferences window"); }
    void showAbout(QWidget*) override { tell("The about box"); }
    // `record` is not touched, so a caller that writes it back stores the same notes again.
    void editArchiveNotes(QWidget*, ArchiveLogRecord&) override { tell("The notes window"); }
};

class NoIndexWindows : public IndexPort, NotInThisBuild {
public:
    using NotInThisBuild::NotInThisBuild;
    bool inThisBuild() const override { return false; }
    void showIndexReport(QWidget*, const std::filesystem::path&) override {
        tell("The print preview of index-generation reports");
    }
    void showIndexWindow(QWidget*, bool, std::uint64_t) override { tell("The index-generation window"); }
};

class NoQuillamWindows : public QuillamPort, NotInThisBuild {
public:
    using NotInThisBuild::NotInThisBuild;
    bool inThisBuild() const override { return false; }
    void showQuillamViewer(QWidget*, const std::string&, const std::string&) override {
        tell("The Quillam viewer");
    }
    void showViewerFromResults(QWidget*, const std::string&) override { tell("The Quillam viewer"); }
    void showBatchWindow(QWidget*) override { tell("The Quillam It! batch window"); }
    std::optional<quillam::ChosenGame> showConditionsLookup(QWidget*) override {
        tell("The casino-conditions lookup");
        // The same answer as a lookup closed without a choice, so callers need no separate case
        // for it.
        return std::nullopt;
    }
};

// Only opening the window says so: the results window asks inThisBuild()
// before it links or copies, and what it would write goes nowhere.
class NoSpreadsheetWindow : public SpreadsheetPort, NotInThisBuild {
public:
    using NotInThisBuild::NotInThisBuild;
    bool inThisBuild() const override { return false; }
    void showSpreadsheet() override { tell("The spreadsheet window"); }
    bool startLinkSheet() override { return false; }
    bool clearLinkSheet() override { return false; }
    bool pasteIntoLinkSheet(const std::string&) override { return false; }
    // Nothing, rather than 0, because 0 is a real answer here: it means that the text went to
    // column A.
    std::optional<int> pasteColumns(int, const std::string&) override { return std::nullopt; }
};

class NoChartWindows : public ChartsPort, NotInThisBuild {
public:
    using NotInThisBuild::NotInThisBuild;
    bool inThisBuild() const override { return false; }
    void showChart(QWidget*, const ChartRequest&, bool) override { tell("The chart window"); }
    void showCalculators(QWidget*, const tools::ViewerFigures*) override { tell("The calculators window"); }
    // The port gives this method an empty body instead of making it pure, so without this override
    // the command would do nothing and say nothing.
    void showParameters(QWidget*, const tools::ParametersSource*) override { tell("The parameters window"); }
};

}  // namespace

std::string notInThisBuildMessage(const std::string& what) {
    return what + " is not part of this build yet; nothing was changed.";
}

// Each slot needs its fallback before a port is asked for: Slot::current() dereferences it
// unchecked while nothing is registered. A new area therefore needs a line here as well as its
// slot and its add().
WindowPorts::WindowPorts(MessageService& messages) {
    results_.fallback = std::make_unique<NoResultsWindows>(messages);
    run_.fallback = std::make_unique<NoRunWindows>(messages);
    strategy_.fallback = std::make_unique<NoStrategyWindows>(messages);
    setup_.fallback = std::make_unique<NoSetupWindow>(messages);
    index_.fallback = std::make_unique<NoIndexWindows>(messages);
    quillam_.fallback = std::make_unique<NoQuillamWindows>(messages);
    spreadsheet_.fallback = std::make_unique<NoSpreadsheetWindow>(messages);
    charts_.fallback = std::make_unique<NoChartWindows>(messages);
}

// Frees the fallbacks only. Registered ports are held as plain pointers and still belong to
// whoever added them.
WindowPorts::~WindowPorts() = default;

// The newest port goes to the back of the list, where Slot::current() looks. The template can be
// defined here because it is private and the add() overloads below are what instantiates it.
template <class Port>
WindowPorts::Registration WindowPorts::attach(Slot<Port>& slot, Port& port) {
    slot.registered.push_back(&port);
    // The slot is captured by reference, which holds because WindowPorts can be neither copied nor
    // moved. The port is used for its address alone.
    return Registration([&slot, &port] {
        // The latest registration of this port goes, whichever came after it.
        for (auto i = slot.registered.rbegin(); i != slot.registered.rend(); ++i)
            if (*i == &port) {
                // A reverse iterator's base() lies one past its element, so the step by next() is
                // needed to hit the element itself. With A, B, A registered, releasing A erases
                // the third entry and leaves A, B, so B answers.
                slot.registered.erase(std::next(i).base());
                // The erase has invalidated the loop's iterators, and one handle may take away
                // only one entry.
                return;
            }
    });
}

// The interface type picks the slot. The returned handle must be kept: dropping it runs its
// destructor, which unregisters the port at once.
WindowPorts::Registration WindowPorts::add(ResultsPort& port) {
    return attach(results_, port);
}
WindowPorts::Registration WindowPorts::add(RunPort& port) {
    return attach(run_, port);
}
WindowPorts::Registration WindowPorts::add(StrategyPort& port) {
    return attach(strategy_, port);
}
WindowPorts::Registration WindowPorts::add(SetupPort& port) {
    return attach(setup_, port);
}
WindowPorts::Registration WindowPorts::add(IndexPort& port) {
    return attach(index_, port);
}
WindowPorts::Registration WindowPorts::add(QuillamPort& port) {
    return attach(quillam_, port);
}
WindowPorts::Registration WindowPorts::add(SpreadsheetPort& port) {
    return attach(spreadsheet_, port);
}

WindowPorts::Registration WindowPorts::add(ChartsPort& port) {
    return attach(charts_, port);
}

WindowPorts::Registration& WindowPorts::Registration::operator=(Registration&& other) noexcept {
    // On self-assignment reset() would end the very registration that is to be kept.
    if (this != &other) {
        // The old registration ends only after the new one was made. If a handle for A is assigned
        // add(B), the list goes from A to A, B and then to B, and the default never answers in
        // between.
        reset();
        release_ = std::move(other.release_);
        // A moved-from std::function has an unspecified value; cleared, it cannot release the same
        // port a second time.
        other.release_ = nullptr;
    }
    return *this;
}

void WindowPorts::Registration::reset() {
    // Handles that were default-constructed, moved from or already reset hold no function, and
    // calling an empty std::function throws.
    if (release_) release_();
    release_ = nullptr;
}

}  // namespace zb
