// The state the strategy windows share while the program runs; see strategy_session.h.
#include "app/strategy/logic/strategy_session.h"

namespace zb::strategy {

std::optional<std::string> loadStrategyTables(StrategySession& session, SettingsRecord& settings,
                                              const SimSetupRecord* setup, const std::filesystem::path& dataFolder,
                                              bool fromMemory) {
    LoaderInputs in;
    in.dataFolder = dataFolder;
    in.strategy = settings.CurrentPlayStrategy;
    in.tableDecks = settings.TableDecks;
    in.rangeHigh = settings.TableIndexHigh;
    in.rangeLow = settings.TableIndexLow;
    in.doubleAfterSplit = settings.GetOptionFlag(OptionFlag::DoubleAfterSplit) != 0;
    in.hitsSoft17 = settings.GetOptionFlag(OptionFlag::DealerHitsSoft17) != 0;
    in.noHoleCard = settings.GetOptionFlag(OptionFlag::NoHoleCard) != 0;
    in.indexLimits = session.indexLimits;
    // Without a set-up the rule passed to the loader is 0.
    in.noHoleCardRule = setup ? setup->NoHoleCardLoss : 0;
    if (fromMemory) {
        // The loader gets pointers into the session here, so the session's record and extension
        // are replaced only after it has returned. The double-exposure flag and last column come
        // from the tables now in the session.
        in.record = &session.strategy;
        in.extension = &session.extension;
        in.recordDoubleExposure = session.tables.doubleExposure;
        in.recordLastColumn = session.tables.lastColumn;
    }
    LoaderResult result = loadDecisionTables(in);
    // This return stands before the first assignment, so a failed load changes neither the session
    // nor the settings.
    if (result.error) return result.error;
    session.tables = result.tables;
    session.strategy = result.record;
    session.extension = result.extension;
    session.curStrategyName = result.strategyName;
    // The loader may settle on other decks or another range than it was asked for; writing them
    // back keeps the settings in step with the tables just stored.
    settings.TableDecks = static_cast<std::int16_t>(result.tableDecks);
    settings.TableIndexHigh = static_cast<std::int16_t>(result.rangeHigh);
    settings.TableIndexLow = static_cast<std::int16_t>(result.rangeLow);
    return std::nullopt;
}

}  // namespace zb::strategy
