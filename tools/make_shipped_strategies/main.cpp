// Generates the indexes of included count strategies with the program's own
// index generator and writes them as the text sources make_shipped_data
// builds the strategy files from. Not run by the build: it takes minutes to
// hours per strategy.
//
//   make_shipped_strategies <built data folder> <work folder> <output folder>
//                           [--speed N] [--workers N] [--only splitting|surrender]
//                           <strategy number>...
//
// --only generates one table alone (again), over the results already in the
// output folder, and keeps their other cells.
#include <chrono>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/run/logic/worker_master.h"
#include "common/records/file_io.h"
#include "tools/make_shipped_strategies/generation.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 4) {
        std::cerr << "usage: make_shipped_strategies <built data folder> <work folder> <output folder> "
                     "[--speed N] [--workers N] [--only splitting|surrender] <strategy number>...\n";
        return 2;
    }
    zb::shipped::GenerationRun run;
    run.dataFolder = args[0];
    run.workFolder = args[1];
    const fs::path output = args[2];
    run.workerProgram = fs::read_symlink("/proc/self/exe").parent_path() / zb::kWorkerProgramName;
    run.progress = [](const std::string& text) { std::cerr << text << std::endl; };
    std::vector<int> numbers;
    for (std::size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--speed" && i + 1 < args.size()) {
            run.speed = std::atoi(args[++i].c_str());
        } else if (args[i] == "--workers" && i + 1 < args.size()) {
            run.slots = std::atoi(args[++i].c_str());
        } else if (args[i] == "--only" && i + 1 < args.size()) {
            const std::string table = args[++i];
            if (table != "splitting" && table != "surrender") {
                std::cerr << "make_shipped_strategies: --only takes splitting or surrender, not " << table << "\n";
                return 2;
            }
            run.only = table == "surrender" ? zb::shipped::OneTable::Surrender : zb::shipped::OneTable::Splitting;
        } else {
            numbers.push_back(std::atoi(args[i].c_str()));
        }
    }
    try {
        for (const int n : numbers) {
            const zb::shipped::CatalogueStrategy* s = zb::shipped::findCatalogueStrategy(n);
            if (s == nullptr || !s->count || s->level == zb::shipped::IndexLevel::None) {
                std::cerr << "make_shipped_strategies: " << n << " is not a count strategy with indexes\n";
                return 2;
            }
            if (run.only != zb::shipped::OneTable::None) run.earlier = zb::shipped::readGeneratedIndexes(output, n);
            const zb::shipped::GeneratedIndexes g = zb::shipped::generateIndexes(*s, run);
            const std::string text = zb::shipped::generatedIndexesText(g);
            zb::writeFileAtomic(output / zb::shipped::generatedIndexesFileName(n), zb::Bytes(text.begin(), text.end()));
            std::cerr << g.notes.back() << std::endl;
        }
    } catch (const std::exception& e) {
        std::cerr << "make_shipped_strategies: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
