// The files shipped with the program in the "data" folder beside the programs; see shipped_files.h.
#include "tools/make_shipped_data/shipped_files.h"

#include <stdexcept>
#include <system_error>

#include "app/quillam/analysis/bet_lob_table.h"
#include "app/quillam/analysis/summary_page.h"
#include "app/strategy/logic/two_hands.h"
#include "common/index_db/index_db.h"
#include "common/records/depth_bet_record.h"
#include "common/records/file_io.h"
#include "tools/make_shipped_data/shipped_setups.h"
#include "tools/make_shipped_data/widget_pictures.h"

namespace zb::shipped {
namespace fs = std::filesystem;

namespace {

constexpr std::int16_t kOn = -1;
constexpr int kDecks = 6;
constexpr std::size_t kBlackjackPayoff = 15;  // BonusFlags / BonusPayoffs cell of the Blackjack payoff

}  // namespace

Bytes neutralDepthBetTable() {
    DepthBetRecord table;
    for (int d = 1; d <= DepthBetRecord::kDecks; ++d) {
        for (int u = 1; u <= DepthBetRecord::kBands; ++u)
            for (int t = DepthBetRecord::kLowestCount; t <= DepthBetRecord::kHighestCount; ++t)
                table.bet(d, u, t) = 1;
        table.RangeFrom[static_cast<std::size_t>(d - 1)] = -2;
        table.RangeTo[static_cast<std::size_t>(d - 1)] = 10;
    }
    return table.toBytes();
}

Bytes titlePicture() {
    constexpr int w = kTitlePictureWidth, h = kTitlePictureHeight;
    constexpr std::size_t rowBytes = (w * 3 + 3) / 4 * 4;
    constexpr std::size_t header = 14 + 40;
    ByteImage bmp(header + rowBytes * h);
    bmp.setU8(0, 'B');
    bmp.setU8(1, 'M');
    bmp.setU32(2, static_cast<std::uint32_t>(bmp.size()));
    bmp.setU32(10, header);
    bmp.setU32(14, 40);  // the size of the information header
    bmp.setI32(18, w);
    bmp.setI32(22, h);  // positive: the rows run from the bottom up
    bmp.setI16(26, 1);  // one plane
    bmp.setI16(28, 24);
    bmp.setU32(34, static_cast<std::uint32_t>(rowBytes * h));
    bmp.setI32(38, 2835);  // 72 dots per inch, in dots per metre
    bmp.setI32(42, 2835);
    for (int y = 0; y < h; ++y) {
        // From light red at the top to dark red at the bottom, a brighter
        // band just above the middle.
        const double down = static_cast<double>(y) / (h - 1);
        int red = static_cast<int>(250 - 110 * down);
        int other = static_cast<int>(60 * (1 - down) * (1 - down));
        if (y >= h / 3 && y < h / 2) other += 20;
        for (int x = 0; x < w; ++x) {
            // The diamonds' edges: the two diagonals every 16 pixels.
            const bool edge = (x + y) % 16 == 0 || (x - y + 64) % 16 == 0;
            const int r = edge ? red - 40 : red;
            const int g = edge ? other / 2 : other;
            const std::size_t at = header + rowBytes * static_cast<std::size_t>(h - 1 - y) + 3 * x;
            bmp.setU8(at, static_cast<std::uint8_t>(g));  // blue, green, red
            bmp.setU8(at + 1, static_cast<std::uint8_t>(g));
            bmp.setU8(at + 2, static_cast<std::uint8_t>(r));
        }
    }
    return bmp.bytes();
}

SetupPair sampleSixDeckSetup() {
    SetupPair pair;
    SimSetupRecord& r = pair.sim;
    SeatSetupRecord& s = pair.seat;

    // The defaults a configuration loads with.
    bringSetupUpToDate(pair);
    applyHoleCardDefaults(r);
    for (int seat = 0; seat < 7; ++seat)
        setCustomTcDefaults(r, seat);

    // The game.
    r.DecksChar = kDecks;
    r.PlayersChar = 1;
    setStandardShoe(r, kDecks);
    r.PenetrationMode = 0;
    r.ShufflePointCards = 78;  // three quarters of the shoe dealt
    r.H17Char = 0;
    r.DasChar = 1;
    r.InsuranceChar = 1;
    r.SurrenderChar = 0;
    r.PeekChar = 1;
    r.MaxSplitHands = 4;
    r.HardDoubleKind = 5;  // any hard hand
    r.SoftDoubleKind = 2;  // any soft hand
    r.DoubleMaxCards = 2;
    r.BonusFlags[kBlackjackPayoff] = kOn;
    r.BonusPayoffs[kBlackjackPayoff] = 15;  // 3 to 2, in tenths of the bet

    // The run.
    r.SimulatorType = 0;  // Standard
    r.YourSeat = 1;
    setTotalRoundsCount(r, 100'000'000);
    r.RoundsPerHour = 100;
    r.MinBetUnits = 1;
    r.MaxBetUnits = 50;
    r.SpreadMinCopy = 1;
    r.SeatUnitSize[1] = 10;

    // The player.
    s.SetupName = kSampleSetupName;
    s.SetupTitle = kSampleSetupName;
    s.PlayerCount = 1;
    applySeatStartupDefaults(s);
    s.SeatPlayNumber[0] = kBasicStrategy;
    s.SeatPlayName[0] = "Basic Strategy";
    s.SeatBetNumber[0] = kFlatBet;
    s.SeatBetName[0] = "Flat Bet";
    s.SeatHands[0] = 1;
    for (std::size_t slot = 0; slot < 7; ++slot) {
        s.SeatIndexRangeFrom[slot] = -99;
        s.SeatIndexRangeTo[slot] = 99;
        s.SeatHalfPointsChar[slot] = 'N';
        s.SeatHalfTcChar[slot] = 'N';
    }

    const std::string problem = prepareSetupForSave(pair);
    if (!problem.empty()) throw std::logic_error("sample configuration: " + problem);
    return pair;
}

ShuffleScriptRecord standardShuffle() {
    ShuffleScriptRecord r = blankShuffle("Riffle, Strip and Restack");
    auto step = [&r](int s, char code, int from, int to) {
        r.StepCode[static_cast<std::size_t>(s)] = code;
        r.FromPile[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(from);
        r.ToPile[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(to);
    };
    step(2, step_code::kTop, 1, 2);   // the discards on the stub
    step(3, step_code::kGrab, 2, 3);  // half the shoe, give or take 4 cards
    r.Size[3] = 50;
    r.Spread[3] = 4;
    step(4, step_code::kRiffle, 3, 2);
    step(5, step_code::kStrip, 2, 0);  // from the top, 13 cards give or take 3
    r.Size[5] = 13;
    r.Spread[5] = 3;
    step(6, step_code::kRiffleRestack, 2, 11);  // three pairs of grabs, ending in pile 11
    r.PlaceYOrGrabs[6] = 3;
    r.PlaceXOrGrabSpread[6] = 3;
    r.Size2[6] = 4;
    for (int s : {4, 6}) {
        auto& drops = r.RiffleDrop[static_cast<std::size_t>(s)];
        drops[1] = 80;
        drops[2] = 17;
        drops[3] = 3;
    }
    return r;
}

std::vector<std::string> writeShippedFiles(const fs::path& folder, const fs::path& generatedFolder) {
    return writeShippedFiles(folder, shippedPlayStrategies(generatedFolder), shippedBetStrategies());
}

std::vector<std::string> writeShippedFiles(const fs::path& folder,
                                           const std::vector<ShippedPlayStrategy>& playStrategies,
                                           const std::vector<ShippedBetStrategy>& betStrategies) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) throw FileError(folder, "the folder could not be created");
    std::vector<std::string> written;
    saveShuffle(folder, 0, standardShuffle());
    written.push_back(shuffleFileName(0));
    saveSetupPair(folder, kSampleSetupName, sampleSixDeckSetup());
    written.push_back(std::string(kSampleSetupName) + kSimSetupExtension);
    written.push_back(std::string(kSampleSetupName) + kSeatSetupExtension);
    std::vector<ShippedSetup> setups = shippedTemplates();
    for (ShippedSetup& s : shippedSamples())
        setups.push_back(std::move(s));
    for (const ShippedSetup& t : setups) {
        saveSetupPair(folder, t.name, t.pair);
        written.push_back(t.name + kSimSetupExtension);
        written.push_back(t.name + kSeatSetupExtension);
    }
    writeFileAtomic(folder / "sample.dbb", neutralDepthBetTable());
    written.push_back("sample.dbb");
    quillam::writeBetLobFile(folder / quillam::BetLobWeights::kFileName, quillam::BetLobWeights());
    written.push_back(quillam::BetLobWeights::kFileName);
    const std::string tableHead = quillam::summary::shippedSummaryTableHead();
    writeFileAtomic(folder / quillam::summary::kSummaryPageTemplate,
                    Bytes(tableHead.begin(), tableHead.end()));
    written.push_back(quillam::summary::kSummaryPageTemplate);
    for (const auto& [name, text] : {std::pair{kHtmlReportHeadName, kHtmlReportHead},
                                     std::pair{kHtmlReportTailName, kHtmlReportTail}}) {
        writeFileAtomic(folder / name, Bytes(text.begin(), text.end()));
        written.push_back(name);
    }
    writeFileAtomic(folder / kTitlePictureName, titlePicture());
    written.push_back(kTitlePictureName);
    // The batch viewer's widget dialog shows the layout its window has.
    for (const bool large : {false, true}) {
        const char* name = large ? kLargeWidgetPictureName : kSmallWidgetPictureName;
        writeFileAtomic(folder / name, widgetLayoutPicture(large));
        written.push_back(name);
    }
    // The empty index database the index workers and the index window share.
    indexdb::writeEmptyDatabase(folder / indexdb::kFileName);
    written.push_back(indexdb::kFileName);
    for (const ShippedPlayStrategy& s : playStrategies) {
        const auto problems = checkPlayStrategy(s.record);
        if (!problems.empty())
            throw std::logic_error("playing strategy " + std::to_string(s.number) + ": " + problems.front());
        SavePlayerRecord(folder, s.number, s.record, s.extension);
        written.push_back(playStrategyPath(folder, s.number).filename().string());
    }
    for (const ShippedBetStrategy& s : betStrategies) {
        const auto problems = checkBetStrategy(s.record);
        if (!problems.empty())
            throw std::logic_error("betting strategy " + std::to_string(s.number) + ": " + problems.front());
        writeBetStrategy(folder, s.number, s.record);
        written.push_back(betStrategyPath(folder, s.number).filename().string());
    }
    // The batch window's own betting strategy, with bets its editor takes.
    const BetStrategyRecord batch = strategy::two_hands::shippedStrategy();
    if (const auto problems = checkBetStrategy(batch); !problems.empty())
        throw std::logic_error("betting strategy " + std::to_string(strategy::two_hands::kStrategyNumber) +
                               ": " + problems.front());
    writeBetStrategy(folder, strategy::two_hands::kStrategyNumber, batch);
    written.push_back(betStrategyPath(folder, strategy::two_hands::kStrategyNumber).filename().string());
    return written;
}

}  // namespace zb::shipped
