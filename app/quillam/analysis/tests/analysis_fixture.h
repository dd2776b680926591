// Test support for the batch analysis: a recording window shell, batch table
// sets built cell by cell from per-count figures worked by hand, a table file
// holding them at their record numbers, and a viewer (analysis, controls,
// flags) on a folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/quillam/analysis/analysis_numbers.h"
#include "app/quillam/analysis/batch_analysis.h"
#include "common/records/quillam_table_record.h"
#include "common/testing/temp_folder.h"

namespace zb::quillam::testing {

class RecordingShell : public ViewerShell {
public:
    void showMessage(const std::string& text) override { messages.push_back(text); }
    void doWidgetSetup() override { ++widgetSetups; }
    void doWidgets() override { ++widgetRefreshes; }
    std::vector<std::string> messages;
    int widgetSetups = 0;
    int widgetRefreshes = 0;
};

// One count of a hand-made table: its rounds, mean result per round and mean
// squared result per round, in units.
struct CountFigures {
    int slot;
    double rounds;
    double advantage;
    double meanSquare;
};

// The two records of one deck count and rule set of a batch.
struct TableSet {
    QuillamTableRecordA a;
    QuillamTableRecordB b;

    // A plain batch: lowest count -1 (slot 0 holds -1 and below), every deck
    // count and rule pair played, five players, whole counts, one hand.
    TableSet() {
        a.LayoutVersion = quillam_file::kLayoutVersion;
        a.LowestCountPlus41 = 40;
        for (int n : {1, 2, 4, 6, 8}) {
            a.DeckIncluded[static_cast<std::size_t>(n)] = -1;
            a.PlayersByDecks[static_cast<std::size_t>(n)] = 5;
        }
        a.RuleExcluded[8] = -1;
        a.HalfCounts = "N";
    }
    // Adds rounds with their summed results (tenths of a unit) and squared
    // results (hundredths of a unit squared) to a stored cell.
    void add(int slot, int depth, double rounds, double resultTenths, double squareHundredths) {
        const auto cell = static_cast<std::size_t>(quillam_file::cellIndex(slot, depth));
        a.RoundsByCell[cell] += static_cast<float>(rounds);
        a.ResultsByCell[cell] += static_cast<float>(resultTenths);
        b.SquaresByCell[cell] += static_cast<float>(squareHundredths);
    }
    // A count's figures, all in one depth column.
    void add(const CountFigures& f, int depth = 0) {
        add(f.slot, depth, f.rounds, 10 * f.advantage * f.rounds, 100 * f.meanSquare * f.rounds);
    }
};

// Writes the sets at their A record numbers (B after each), zeros elsewhere,
// as far as the last record written.
inline void writeTableFile(const std::filesystem::path& folder, const std::map<int, TableSet>& sets) {
    std::ofstream out(folder / quillam_file::kFileName, std::ios::binary | std::ios::trunc);
    for (const auto& [number, set] : sets) {
        const Bytes a = set.a.toBytes();
        const Bytes b = set.b.toBytes();
        out.seekp(static_cast<std::streamoff>(quillam_file::recordOffset(number)));
        out.write(reinterpret_cast<const char*>(a.data()), static_cast<std::streamsize>(a.size()));
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
}

// The A record the viewer reads for a deck place (0..4), rule set and
// players entry (0 the batch's players, 1 heads-up).
inline int recordFor(int deckIndex, int ruleSet, int playersEntry = 0) {
    return quillam_file::recordNumberA(deckIndex + 5 * playersEntry, ruleSet);
}

// The viewer on a folder of its own: six decks, rule set "S17", the batch's
// players, a bankroll of 10,000, minimum bet 10 set by hand, chip 1.
struct Viewer {
    zb::testing::TempFolder folder;
    RecordingShell shell;
    BatchAnalysis analysis{shell};
    ViewerControls controls;
    ViewerFlags flags;

    Viewer() {
        analysis.setDataFolder(folder.path());
        controls.OptAuto0.checked = true;
        controls.XP[kMinimumBet].value = 10;
        controls.XP[kChipSize].value = 1;
        analysis.DoSpread(controls, flags);
    }
    // The deck combo's place chosen, as its click does: the spread of the
    // deck count, its default ramp, then the tables.
    void chooseDecks(int index) {
        controls.optDecks.index = index;
        const std::string word = controls.optDecks.text();
        controls.XP[kSpread].value = word == "Single" ? 3 : (word == "Double" || word == "Three") ? 6 : 12;
        analysis.DoSpread(controls, flags);
    }
    // Writes `set` where the current choices read it, reads it and calculates.
    void load(const TableSet& set) {
        writeTableFile(folder.path(), {{recordFor(controls.optDecks.index, controls.Combo1.index), set}});
        read();
    }
    void read() { analysis.DoRead(controls, flags); }
    void calculate() { analysis.docalc(controls, flags); }
    // Custom bets typed into the Custom grid (money), frozen so that they
    // stay, and the calculation run.
    void freezeCustomBets(const std::map<int, std::string>& bySlot) {
        for (int r = 2; r < controls.GCB.rows(); ++r)
            controls.GCB.setText(r, 0, "");
        for (const auto& [slot, text] : bySlot)
            controls.GCB.setText(slot + 2, 0, text);
        controls.optFreeze.checked = true;
        analysis.GCB_CellEdited(controls, flags);
    }
    const std::string& ga(int row, int col) const { return controls.GA.text(row, col); }
    const std::string& gb(int row, int col) const { return controls.GB.text(row, col); }
    const AnalysisValues& values() const { return analysis.values(); }
};

// A short batch played by a stand-in for the batch engine: rounds dealt at
// random counts (slots 0..12, the higher the rarer) and depth columns, each
// won or lost by 1, 1.5 or 2 units with an edge that grows with the count.
// The table set holds the rounds as the batch stores them; `rounds` keeps
// every round, so that a test can sum what it needs itself.
struct PlayedRound {
    int slot;
    int depth;
    double result;
};
struct ShortBatch {
    TableSet set;
    std::vector<PlayedRound> rounds;

    explicit ShortBatch(int count, unsigned seed = 7) {
        std::mt19937 random(seed);
        std::geometric_distribution<int> slotOf(0.3);
        std::uniform_int_distribution<int> depthOf(0, 104);
        std::uniform_real_distribution<double> chance(0, 1);
        for (int i = 0; i < count; ++i) {
            const int slot = std::min(slotOf(random), 12);
            const int depth = depthOf(random);
            const double size = chance(random) < 0.1 ? 2 : chance(random) < 0.05 ? 1.5 : 1;
            const double winChance = 0.47 + 0.012 * slot;
            const double result = chance(random) < winChance ? size : -size;
            rounds.push_back({slot, depth, result});
            set.add(slot, depth, 1, 10 * result, 100 * result * result);
        }
    }
};

// A grid text's number (a "$" and grouping allowed); NaN for none.
inline double numberIn(const std::string& text) {
    return numberOfText(text).value_or(NAN);
}

}  // namespace zb::quillam::testing
