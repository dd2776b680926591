// The files a Standard run reads from the data folder: each is checked
// before it is read, so that a missing strategy stops the run with a message
// naming it instead of playing an empty one; no read creates a file.
#include <filesystem>
#include <string>
#include <system_error>

#include "common/records/bet_strategy_record.h"
#include "common/records/file_io.h"
#include "engine/setup/newsim_steps.h"
#include "engine/standard/setup/setup_steps.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

namespace {

namespace fs = std::filesystem;

// The included basic strategy, whose cells replace the indexes a seat does
// not use.
constexpr int32_t kBasicStrategy = 5;

void requireFile(ZbG& g, const std::string& kind, const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        refuseSetup(g, kind + " file " + file.filename().string() + " is not in the data folder; the run was not started.");
}

int32_t playFileNumber(ZbG& g, int32_t number) {
    if (number < INT16_MIN || number > INT16_MAX)
        refuseSetup(g, "Playing strategy " + std::to_string(number) + " cannot exist; the run was not started.");
    return std::stoi(SetupState::StrategyCodeText(static_cast<int16_t>(number)));
}

// The seat's index option takes cells from the basic strategy.
bool usesBasicStrategy(const ZbG& g) {
    int32_t option = g.setup.IndexRangeOption;
    if (option > 50) option -= 100;
    return option == 1 || option == 2 || option == 4;
}

}  // namespace

void requirePlayStrategy(ZbG& g, int32_t number) {
    requireFile(g, "Playing strategy", zb::playStrategyPath(g.props.strategyFolder(), playFileNumber(g, number)));
}

void requireBetStrategy(ZbG& g, int32_t number) {
    requireFile(g, "Betting strategy", zb::betStrategyPath(g.props.strategyFolder(), number));
}

zb::PlayStrategyRecord readMultiStrategy(ZbG& g, int32_t number) {
    requirePlayStrategy(g, number);
    try {
        return zb::LoadPlayerRecord(g.props.strategyFolder(), playFileNumber(g, number), zb::IfMissing::Fail);
    } catch (const zb::FileError& e) {
        refuseSetup(g, e.what());
    } catch (const std::invalid_argument& e) {
        refuseSetup(g, "Playing strategy " + zb::playStrategyPath(g.props.strategyFolder(), number).string() + ": " + e.what());
    }
}

void requireStrategyFiles(ZbG& g, int32_t number) {
    requirePlayStrategy(g, number);
    if (usesBasicStrategy(g)) requirePlayStrategy(g, kBasicStrategy);
}

void loadPlayStrategy(ZbG& g, int32_t number) {
    requireStrategyFiles(g, number);
    g.setup.LoadStrategy = static_cast<int16_t>(number);
    g.setup.LoadSeat = 0;
    // A damaged strategy file, or one the rules cannot be loaded from, stops
    // the run as a missing one does.
    std::string problem;
    try {
        g.ccload();
    } catch (const zb::EngineError& e) {
        problem = e.what();
    }
    if (!problem.empty()) refuseSetup(g, problem);
}

void loadBetStrategy(ZbG& g, int32_t number) {
    requireBetStrategy(g, number);
    try {
        g.setup.BetRecord = zb::readBetStrategy(g.props.strategyFolder(), number, zb::IfMissing::Fail);
    } catch (const zb::FileError& e) {
        refuseSetup(g, e.what());
    }
    g.ConvBB();
}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
