// The help topic table; see help_topics.h.
#include "common/help/help_topics.h"

#include <algorithm>

namespace zb::help {

// Keeps the help pages in one table, built on the first call and shared by all callers afterwards.
// The two lookups walk it from the top and return a pointer into it, so a result stays good while
// the program runs and must not be freed; no match gives null. A page found this way can then be
// turned into its address in the help file or the caption of its section. Entries stand in
// contents order, so moving one changes that order. A page with an empty topic list can't be found
// by number, only by name.
const std::vector<HelpPage>& helpPages() {
    // clang-format off
    static const std::vector<HelpPage> pages = {
        {"contents", "ZbData Help Contents", Section::Start, {kContentsTopic}},
        {"getting_started", "Getting Started: From the Start Page to an Archived Run", Section::Start, {}},
        {"main_window", "The Set-up Window", Section::Start, {56}},
        {"setup_config", "Setup Page: Players, Parameters, Shuffling and Dealing", Section::Setup, {50}},
        {"setup_rules", "Rules Page: the Standard Rules", Section::Setup, {51}},
        {"setup_payoffs", "Payoffs Page: Bonuses, Payoffs and Shoe Contents", Section::Setup, {52}},
        {"custom_bonuses", "Custom Bonuses and Side Bets", Section::Setup, {2500}},
        {"setup_playing", "Playing Page: Playing Strategies by Seat", Section::Setup, {53}},
        {"setup_betting", "Betting Page: Betting Strategies by Seat", Section::Setup, {54}},
        {"setup_tc_calc", "TC Calc. Page: True Count Calculations", Section::Setup, {59}},
        {"setup_indexes", "Indexes Page: the Index Generator", Section::Setup, {134}},
        {"setup_complex", "Complex Settings Page", Section::Setup, {218}},
        {"shuffle_tracking", "Shuffle Tracking Set-up and the NRS Calculator", Section::Setup, {296, 383}},
        {"spreadsheet", "The Spreadsheet Window (ZbSpread)", Section::Results, {71}},
        {"spreadsheet_functions", "Spreadsheet functions", Section::Results, {96}},
        {"shuffle_designer", "The Shuffle Designer", Section::Setup, {199, 228, 202, 229, 193}},
        {"play_open", "Playing Strategy Editor: Open or Create a Strategy", Section::Strategy, {40}},
        {"play_type", "Playing Strategy Editor: Type of Strategy", Section::Strategy, {41}},
        {"play_counts", "Playing Strategy Editor: Counts and Side Counts", Section::Strategy, {88}},
        {"play_insurance", "Playing Strategy Editor: Insurance Rules", Section::Strategy, {89}},
        {"play_groups", "Playing Strategy Editor: Strategy Groups", Section::Strategy, {212}},
        {"play_primer", "A Quick Primer on Playing Strategies", Section::Strategy, {231}},
        {"bet_basic", "Betting Strategy Editor: the Basic Page", Section::Strategy, {30}},
        {"bet_last_hand", "Betting Strategy Editor: Bets after the Last Hand", Section::Strategy, {31}},
        {"bet_table", "Betting Strategy Editor: the Bet Table", Section::Strategy, {32}},
        {"bet_open", "Betting Strategy Editor: Open, Create and Start", Section::Strategy, {34}},
        {"bet_wonging", "Betting Strategy Editor: Wonging", Section::Strategy, {35}},
        {"bet_wong_only", "Wong-only Betting", Section::Strategy, {359}},
        {"bet_attach", "Attaching Strategies to a Betting Strategy", Section::Strategy, {21}},
        {"multi_sim_rules", "MultiSim: Varying Rules over Several Runs", Section::Runs, {2100}},
        {"batch", "The Batch Window", Section::Runs, {2200}},
        {"setup_history", "History Page: the Archive of Runs", Section::Runs, {87}},
        {"results_window", "The Results Window", Section::Results, {69}},
        {"graphs_window", "The Graphs Window", Section::Results, {2400}},
        {"report_dialog", "Printing Reports", Section::Results, {79}},
        {"log_viewer", "The Log Viewer", Section::Results, {556}},
        {"calculators", "The Calculators", Section::Results, {91}},
        {"chart_window", "The Chart Window", Section::Results, {121}},
        {"batch_summary", "Batch Summaries: Rule Sets against Penetrations and Spreads", Section::Results, {103}},
        {"quillam_primer", "A Quick Primer on Quillam It!", Section::Runs, {111}},
        {"conditions_lookup", "The Casino-Conditions Lookup", Section::Results, {132}},
        {"batch_bet_report", "Batch Bet Report: Optimal Bets by Shuffle Point", Section::Results, {104}},
        {"batch_viewer", "The Batch Viewer and its Tool Bar", Section::Results,
         {102, 221, 550, 551, 552, 553, 554, 555, 557, 558, 559, 560, 561, 562, 564}},
        {"multi_stats", "MultiSim Stats: Comparing Runs", Section::Results, {2300}},
        {"figures", "Reading the Figures", Section::Reference, {}},
        {"topic_numbers", "Help Topics by Number", Section::Reference, {}},
    };
    // clang-format on
    return pages;
}

// Searches each page's own list, so any of its numbers will do: 296 and 383 both lead to
// "shuffle_tracking". Were a number listed on two pages, the earlier page would win and the later
// one would never be found by it. The loop variable has to be a reference, because the address
// returned must be that of the table's entry and not of a copy that ends with the loop.
const HelpPage* pageOfTopic(int topic) {
    for (const HelpPage& page : helpPages())
        if (std::find(page.topics.begin(), page.topics.end(), topic) != page.topics.end()) return &page;
    // The help window answers this null by asking for kContentsTopic and uses that result
    // unchecked, so the "contents" entry has to keep that topic.
    return nullptr;
}

// The match is exact, including upper and lower case, and takes the bare file stem without an
// extension. This is the way to pages such as "figures" and "topic_numbers", which answer no topic
// number.
const HelpPage* pageNamed(std::string_view name) {
    for (const HelpPage& page : helpPages())
        if (page.name == name) return &page;
    return nullptr;
}

std::string_view sectionTitle(Section section) {
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // here when a section is added. The captions are literals, which keeps the returned views
    // valid for good.
    switch (section) {
        case Section::Start:
            return "Starting Out";
        case Section::Setup:
            return "Setting Up a Simulation";
        case Section::Strategy:
            return "Playing and Betting Strategies";
        case Section::Runs:
            return "Runs, Multi-Sims, Batches and the Archive";
        case Section::Results:
            return "Results, Reports and Logs";
        case Section::Reference:
            return "Reference";
    }
    // Reached only by a value that is none of the enumerators, for instance one cast from a
    // number.
    return "";
}

std::string pageUrl(const HelpPage& page) {
    // The first literal is made a std::string because two plain character pointers can't be added.
    // The name goes in unescaped, so it must consist of characters that are valid in an address.
    // The scheme matters too: the help browser fetches a page from the help engine only when it
    // reads "qthelp".
    return std::string("qthelp://") + kHelpNamespace + "/" + kHelpFolder + "/" + std::string(page.name) + ".html";
}

std::string missingHelpText(const std::string& file, const std::string& folder) {
    // Only words the message; the check for the file is the caller's. Both arguments are strings,
    // so swapping them would compile and give a wrong sentence.
    return "Help not Opened: " + file + " is not in the program folder " + folder + ".";
}

}  // namespace zb::help
