// The index engine as the composition-dependent run uses it; see
// index_engine.h.
#include "app/index/logic/index_engine.h"

#include <stdexcept>
#include <utility>

namespace zb::index {

// Drives the process's engine object for one run: prepare sets it up, then each cell is given its
// cards and table set, searched and read back. The constructor hangs two callbacks on the host,
// one to carry the abort flag into the engine and one to collect its messages. Both hold a pointer
// to this object, so it must stay in place while the engine runs. The object and the flag are held
// by reference and must outlive it.
IndexEngineRun::IndexEngineRun(EngineObject& object, const std::atomic<bool>& abortFlag)
    : o_(object), abort_(abortFlag) {
    if (!o_.engine || !o_.index) throw std::runtime_error("the engine object is not the index-generation build");
    if (o_.host) {
        o_.host->setYieldFunction(&IndexEngineRun::yieldHere, this);
        o_.host->setMessageFunction(&IndexEngineRun::messageHere, this);
    }
}

void IndexEngineRun::messageHere(void* self, const char* text) {
    auto* run = static_cast<IndexEngineRun*>(self);
    std::lock_guard<std::mutex> lock(run->messagesLock_);
    // A null text is kept as an empty message, since a string cannot be built from null.
    run->messages_.emplace_back(text ? text : "");
}

std::vector<std::string> IndexEngineRun::takeMessages() {
    std::lock_guard<std::mutex> lock(messagesLock_);
    // Leaves the list empty, so a message is handed out once.
    return std::exchange(messages_, {});
}

IndexEngineRun::~IndexEngineRun() {
    if (o_.host) {
        // Taken off here because the host would otherwise go on calling into a destroyed object.
        o_.host->setYieldFunction(nullptr, nullptr);
        o_.host->setMessageFunction(nullptr, nullptr);
    }
}

void IndexEngineRun::yieldHere(void* self) {
    auto* run = static_cast<IndexEngineRun*>(self);
    // Only raises the engine's Abort; lowering the flag again does not clear it, prepare does.
    if (run->abort_.load()) run->o_.engine->put_Abort(-1);
}

void IndexEngineRun::newSim(const std::string& setupName) {
    std::string name = setupName;
    try {
        o_.engine->NewSim(name);
    } catch (const std::exception& e) {
        throw std::runtime_error("the set-up " + setupName + " could not be loaded: " + e.what());
    }
}

void IndexEngineRun::prepare(const std::filesystem::path& dataFolder, int compDependent,
                             const std::string& setupName) {
    o_.index->put_On88(0);
    o_.index->put_On77(0);
    o_.engine->put_IRCAdjust(0);
    o_.index->put_CDOn(compDependent);
    // Clears a stop left by an earlier run; if the flag is still up, the next yield raises it
    // again.
    o_.engine->put_Abort(0);
    std::string path = dataFolder.string();
    // Ends the folder in a slash, so "data" is passed as "data/".
    if (path.empty() || path.back() != '/') path += '/';
    o_.engine->put_Path(path);
    o_.engine->put_StrategyPath("");  // a run of this process may have left its own
    o_.engine->Init();
    newSim(setupName);
}

// Loads another set-up in the middle of a run. It does not clear Abort itself, unlike prepare, and
// relies on the folder given there.
void IndexEngineRun::reload(const std::string& setupName) {
    o_.engine->Init();
    newSim(setupName);
}

void IndexEngineRun::setCards(const std::array<int, 5>& cards, bool suited, int dealer) {
    o_.index->put_CD1(cards[0]);
    o_.index->put_CD2(cards[1]);
    o_.index->put_CD3(cards[2]);
    o_.index->put_CD4(cards[3]);
    o_.index->put_CD5(cards[4]);
    // The engine's switches take -1 for on and 0 for off, as with Abort.
    o_.index->put_SuitedCDOn(suited ? -1 : 0);
    o_.engine->put_iDealer(dealer);
}

void IndexEngineRun::setTableSet(const std::string& tableSet) { o_.engine->put_TableSet(tableSet); }

void IndexEngineRun::search(run::IndexSearch which) {
    IZbG& z = *o_.engine;
    switch (which) {
        case run::IndexSearch::Double: z.DoIndexDouble(); break;
        case run::IndexSearch::Split: z.DoIndexSplitxxx(); break;
        case run::IndexSearch::SoftHitStand: z.DoIndexHitStandSoft(); break;
        case run::IndexSearch::Surrender: z.DoIndexSurr(); break;
        case run::IndexSearch::HardHitStand: z.DoIndexHitStand(); break;
        case run::IndexSearch::Insurance: z.DoIndexIns(); break;
        case run::IndexSearch::DecimalInsurance: z.DoIndexInsDecimal(); break;
    }
}

int IndexEngineRun::index() const { return o_.engine->get_iIndex(); }
float IndexEngineRun::advantage() const { return o_.index->get_AdVan(); }

ReportTables IndexEngineRun::reportTables() {
    // The three functions ask the engine at each call and hold no copy, so read them before the
    // next search. The adjustment is copied here, once.
    ReportTables t;
    IZbG* z = o_.engine;
    t.first = [z](int b) { return z->GetReport1(b); };
    t.second = [z](int b) { return z->GetReport2(b); };
    t.weight = [z](int b) { return z->GetReport3(b); };
    t.ircAdjust = z->get_IRCAdjust();
    return t;
}

std::array<int, 5> IndexEngineRun::cards() const {
    const IZbGIndex& x = *o_.index;
    return {x.get_CD1(), x.get_CD2(), x.get_CD3(), x.get_CD4(), x.get_CD5()};
}

int IndexEngineRun::dealer() const { return o_.engine->get_iDealer(); }
// The flag counts at once, even before a yield has carried it into the engine.
bool IndexEngineRun::aborted() const { return o_.engine->get_Abort() != 0 || abort_.load(); }

}  // namespace zb::index
