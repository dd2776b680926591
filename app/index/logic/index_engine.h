// The composition-dependent run's view of the index engine object of the
// process, and the engine's preparation when the index window first shows.
#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/index/logic/cd_run.h"
#include "engine/class/zbg_interface.h"

namespace zb::index {

class IndexEngineRun : public CdEngine {
public:
    // `abortFlag` is the window's: the engine's yield copies it into Abort
    // (on the run's thread) and never enters an event loop.
    IndexEngineRun(EngineObject& object, const std::atomic<bool>& abortFlag);
    ~IndexEngineRun() override;
    IndexEngineRun(const IndexEngineRun&) = delete;
    IndexEngineRun& operator=(const IndexEngineRun&) = delete;

    // The window's preparation: On88 and On77 off, IRCAdjust 0, CDOn from the
    // set-up, the data folder, Init and NewSim with the configuration's name
    // (throws with a message naming the set-up when it cannot be loaded).
    void prepare(const std::filesystem::path& dataFolder, int compDependent, const std::string& setupName);

    void reload(const std::string& setupName) override;
    void setCards(const std::array<int, 5>& cards, bool suited, int dealer) override;
    void setTableSet(const std::string& tableSet) override;
    void search(run::IndexSearch which) override;
    int index() const override;
    float advantage() const override;
    ReportTables reportTables() override;
    std::array<int, 5> cards() const override;
    int dealer() const override;
    bool aborted() const override;

    // The messages the engine showed since the last call (a search that
    // could not play its cell tells why).
    std::vector<std::string> takeMessages();

private:
    static void yieldHere(void* self);
    static void messageHere(void* self, const char* text);
    std::mutex messagesLock_;
    std::vector<std::string> messages_;
    void newSim(const std::string& setupName);
    EngineObject& o_;
    const std::atomic<bool>& abort_;
};

}  // namespace zb::index
