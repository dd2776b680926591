// The set-up pages the start-up window embeds; see editor_pages.h.
#include "app/setup/widgets/editor_pages.h"

#include <QScrollArea>
#include <QWidget>
#include <map>

#include "app/context/app_context.h"
#include "app/setup/widgets/control_widgets.h"
#include "app/setup/widgets/frmfa.h"
#include "common/grid/qt/grid_view.h"

namespace zb::setup {

namespace {

// The pages' messages and questions through the one way to ask the user.
class WindowHost : public SetupFormHost {
public:
    explicit WindowHost(AppContext& context) : context_(context) {}
    // The form needs its host before the control widgets can be built from the form, so the
    // widgets are handed over afterwards. Until then widgets_ is null, and editCell() and
    // focusControl() do nothing.
    void setWidgets(ControlWidgets* widgets) { widgets_ = widgets; }

    AskUser& ask() override { return context_.ask(); }
    // Opens the in-place editor of one grid cell. A control that is not a grid, or a row or column
    // outside the grid's model, ends the call without a message. The cell is made current first,
    // so the selection stands where the editor opens.
    void editCell(ControlId grid, int row, int column) override {
        if (!widgets_) return;
        auto* table = qobject_cast<grid::GridView*>(widgets_->widget(grid));
        if (!table) return;
        const QModelIndex cell = table->model()->index(row, column);
        if (!cell.isValid()) return;
        table->setCurrentIndex(cell);
        table->edit(cell);
    }
    // exec() holds the caller until the dialog is closed.
    void editFloatingAdvantage(SimSetupRecord& setup) override {
        frmFA dialog(context_, setup, owner());
        dialog.exec();
    }
    void focusControl(ControlId id) override {
        if (!widgets_) return;
        if (QWidget* w = widgets_->widget(id)) w->setFocus();
    }

private:
    // Looks up the window on each call, because a page gets its final window only when it is
    // embedded. Null means the dialog opens without a parent.
    QWidget* owner() const {
        QWidget* page = widgets_ ? widgets_->page(kSetupPage) : nullptr;
        return page ? page->window() : nullptr;
    }
    AppContext& context_;
    ControlWidgets* widgets_ = nullptr;
};

}  // namespace

// The order of construction matters: the form takes a reference to the host, and the control
// widgets are built on the form's controls. The signals are connected last, when the form, the
// widgets and the pages they serve all exist.
SetupPages::SetupPages(AppContext& context, SetupFormHost* host, QObject* parent) : QObject(parent) {
    WindowHost* windowHost = nullptr;
    if (!host) {
        // The local WindowHost pointer is kept because ownHost_ knows only the SetupFormHost
        // interface, which is not how setWidgets() is reached further down. A host given by the
        // caller is not owned here and must outlive these pages.
        auto own = std::make_unique<WindowHost>(context);
        windowHost = own.get();
        ownHost_ = std::move(own);
        host = ownHost_.get();
    }
    form_ =
        std::make_unique<SetupForm>(SetupFormContext{context.setup.pagesSim({}), context.setup.pagesSeats({}),
                                                     context.settings, context.folders.data, *host});
    widgets_ = new ControlWidgets(form_->controls(), this);
    if (windowHost) windowHost->setWidgets(widgets_);
    // Only an index that has a page gets an entry in pages_, so pageWidget() returns null for the
    // others.
    for (int index = 0; index < kPageCount; ++index) {
        QWidget* content = widgets_->page(index);
        if (!content) continue;
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QString("setupPage%1").arg(index));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // The scroll area takes ownership of the page content. It has no parent itself until the
        // window embeds it.
        scroll->setWidget(content);
        pages_[index] = scroll;
    }
    connect(widgets_, &ControlWidgets::userChanged, this, [this] { afterChange(); });
    // The lambda copies the host pointer, which by now is never null: it is either the caller's
    // host or the one in ownHost_.
    connect(widgets_, &ControlWidgets::valueCorrected, this,
            [host](const QString& message) { host->showMessage(message.toStdString()); });
}

SetupPages::~SetupPages() {
    // The control widgets stop observing the form before the form goes.
    delete widgets_;
    widgets_ = nullptr;
    // A page that was embedded has a parent, which deletes it. One that never was has no other
    // owner and is deleted here.
    for (auto& [index, page] : pages_)
        if (page && !page->parent()) delete page;
}

// The window is brought up to date whether or not the set-up opened, so it matches the form's
// state after a failure too. The load and save routines below follow the same pattern.
bool SetupPages::openSetup(const std::string& name) {
    const bool opened = form_->openSetup(name);
    afterChange();
    return opened;
}

QWidget* SetupPages::control(ControlId id) const {
    return widgets_->widget(id);
}

QWidget* SetupPages::pageWidget(int pageIndex) {
    auto it = pages_.find(pageIndex);
    return it == pages_.end() ? nullptr : it->second;
}

void SetupPages::colourControls(const std::vector<ControlColour>& colours) {
    // The colours name their controls by text, so the names are first mapped to ids. Should two
    // controls share a name, emplace() keeps the first. A colour for an unknown name is skipped.
    std::map<std::string, ControlId> byName;
    for (const auto& [id, state] : form_->controls().all())
        byName.emplace(controlName(id), id);
    for (const ControlColour& colour : colours)
        if (auto it = byName.find(colour.control); it != byName.end())
            paintControl(widgets_->widget(it->second), colour.role, colour.colour);
}

bool SetupPages::getcfg() {
    const bool loaded = form_->getcfg();
    afterChange();
    return loaded;
}

void SetupPages::SaveTcPageToSetup() {
    form_->SaveTcPageToSetup();
    afterChange();
}

void SetupPages::SaveTcPageQuietly() {
    form_->SaveTcPageQuietly();
    afterChange();
}

bool SetupPages::savePages() {
    const bool saved = form_->SaveTcPageToSetup();
    afterChange();
    return saved;
}

bool SetupPages::savePagesBeforeReplacing() {
    const bool saved = form_->savePagesBeforeReplacing();
    afterChange();
    return saved;
}

bool SetupPages::SaveFormToSetup() {
    const bool saved = form_->SaveFormToSetup();
    afterChange();
    return saved;
}

void SetupPages::doseats() {
    form_->doseats();
    afterChange();
}

void SetupPages::DoIndMask() {
    form_->DoIndMask();
    afterChange();
}

// Only sets the form's flag. Unlike the other routines it does not call afterChange(), so the
// window is told nothing at this point.
void SetupPages::setConfigurationOpen(bool open) {
    form_->SetupOpen = open;
}

void SetupPages::setWindowTools(SetupWindowTools* tools) {
    windowTools_ = tools;
    // With lastTools_ empty, differs() is true for every key, so a newly attached window gets the
    // simulator tools, the page tools and the copy tool at once instead of waiting for a change.
    lastTools_.clear();
    lastSimulator_ = -2;
    lastHelpTopic_ = -1;
    afterChange();
}

void SetupPages::pageChanged(int page) {
    form_->switchPage(page);
    afterChange();
}

// Compares the form with what was remembered at the previous call and passes on only the
// differences, so it can be called after any routine, even one that changed nothing. Without a
// window the values are still remembered.
void SetupPages::afterChange() {
    const auto& tools = form_->tools();
    if (windowTools_) {
        // A key not yet remembered counts as changed. Each key asked for must be in the form's
        // tools, since at() throws for a missing one.
        auto differs = [&](const char* key) {
            auto last = lastTools_.find(key);
            return last == lastTools_.end() || !(last->second == tools.at(key));
        };
        const int simulator = form_->controls().value({Ctl::cmbSim});
        // The simulator tools are refreshed as one group: a change of simulator or of any of these
        // three tool states sends the whole group again.
        if (simulator != lastSimulator_ || differs(kToolIndexes) || differs(kToolBetting) ||
            differs(kToolStartSim))
            windowTools_->showSimulatorTools(simulator);
        lastSimulator_ = simulator;
        // The window is given the current page, but the call is triggered by a new help topic or a
        // new state of the kToolMulti tool.
        if (form_->helpTopic() != lastHelpTopic_ || differs(kToolMulti))
            windowTools_->setPageTools(form_->currentPage());
        if (differs(kToolCopy)) windowTools_->setCopyEnabled(tools.at(kToolCopy).enabled);
        if (form_->complexToolBlinks() != lastBlink_)
            windowTools_->setNuancesBlink(form_->complexToolBlinks());
        if (form_->windowCaption() != lastCaption_) windowTools_->setWindowCaption(form_->windowCaption());
    }
    // This is a copy, not a reference, so the next call can still see what the form changed in
    // between.
    lastTools_ = tools;
    lastBlink_ = form_->complexToolBlinks();
    lastCaption_ = form_->windowCaption();
    lastHelpTopic_ = form_->helpTopic();
}

}  // namespace zb::setup
