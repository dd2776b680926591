// The catalogue the attach-playing-strategy window offers; see attach_catalogue.h.
#include "app/strategy/logic/attach_catalogue.h"

#include <algorithm>
#include <iterator>

#include "app/strategy/logic/numeric_text.h"
#include "app/strategy/logic/strategy_charts.h"
#include "app/strategy/logic/strategy_keys.h"
#include "common/records/count_inference_record.h"
#include "common/records/play_strategy_record.h"

namespace zb::strategy {

namespace {

// The editor's catalogue holds the same groups and strategies; the attach
// window adds them in an order of its own and names 30114 in full.
const IncludedGroup& editorGroup(const char* caption) {
    for (const auto& g : editorCatalogue())
        if (std::string(g.caption) == caption) return g;
    throw std::logic_error(std::string("no catalogue group ") + caption);
}

}  // namespace

const std::vector<IncludedGroup>& attachCatalogue() {
    static const std::vector<IncludedGroup> groups = [] {
        std::vector<IncludedGroup> out;
        IncludedGroup basic = editorGroup("Basic Strategies");
        basic.strategies[4].caption = "Average Player Strategy";
        out.push_back(basic);
        for (const char* caption :
             {"High-Low Family", "Expert Count Family", "Silver Fox Counts", "Knock-Out Counts", "UBZ Counts",
              "Omega Counts", "Red Seven and Zen Counts", "KISS and Mentor Counts", "Hi-Opt Counts",
              "Spanish 21 and Double Exposure", "Color Counts", "House Strategies", "Training Course Counts"})
            out.push_back(editorGroup(caption));
        return out;
    }();
    return groups;
}

AttachView attachViewFor(bool sideCountAttach, bool inferenceAttach, bool slotBorrowedByARule) {
    if (sideCountAttach && !slotBorrowedByARule) return AttachView::MultiParameter;
    if (inferenceAttach) return AttachView::Inference;
    return AttachView::Full;
}

StrategyTree loadAttachTree(const std::filesystem::path& dataFolder, AttachView view, bool listMulti) {
    StrategyTree tree;
    // A. The root, its children in order of caption.
    tree.add({kPlayRootKey, kPlayRootKey, "", kFolderPicture, kNoPicture, false, true});
    // B. The view's groups.
    if (view == AttachView::MultiParameter) {
        tree.add({kAttachMultiParameterGroup, kAttachMultiParameterGroup, kPlayRootKey, kFolderPicture, kSelectedPicture,
                  true});
    } else if (view == AttachView::Inference) {
        tree.add({kInferenceGroupKey, kInferenceGroupKey, kPlayRootKey, kFolderPicture, kSelectedPicture, true});
    } else {
        for (const auto& group : attachCatalogue()) {
            tree.add({group.caption, group.caption, kPlayRootKey, kFolderPicture, kSelectedPicture});
            for (const auto& s : group.strategies)
                tree.add({std::to_string(s.number), s.caption, group.caption, kStrategyPicture, kSelectedPicture});
        }
        tree.add({kUserGroupKey, kUserGroupKey, kPlayRootKey, kFolderPicture, kSelectedPicture, false, true});
        if (listMulti)
            tree.add({kAttachUserMultiGroup, kAttachUserMultiGroup, kPlayRootKey, kFolderPicture, kSelectedPicture,
                      false, true});
    }

    // C. The user's entries.
    if (view == AttachView::Inference) {
        for (const std::string& name : listStrategyFiles(dataFolder, "usc", ".dat")) {
            auto number = fileNameNumber(name, 3, 4);
            if (!number) continue;
            try {
                CountInferenceRecord record = readCountInference(dataFolder, *number);
                tree.add({std::to_string(*number), trimBlanks(record.Name), kInferenceGroupKey, kStrategyPicture,
                          kSelectedPicture});
            } catch (const std::exception&) {
            }
        }
    } else {
        for (const std::string& name : listStrategyFiles(dataFolder, "usp", ".dat")) {
            if (name.back() == '2') continue;
            auto number = fileNameNumber(name, 3, 4);
            if (!number || *number <= 99) continue;
            PlayStrategyRecord record;
            try {
                record = LoadPlayerRecord(dataFolder, *number);
            } catch (const std::exception&) {
                continue;
            }
            const std::string key = std::to_string(*number);
            const std::string caption = trimBlanks(record.StrategyName);
            if (*number < 20000 || *number > 29999) {
                if (view == AttachView::MultiParameter) {
                    if (record.MultiParameterTables != 0)
                        tree.add({key, caption, kAttachMultiParameterGroup, kStrategyPicture, kSelectedPicture});
                } else if (!record.StrategyName.empty() && record.StrategyName.front() != '\0' &&
                           record.MultiParameterTables != -1) {
                    tree.add({key, caption, kUserGroupKey, kStrategyPicture, kSelectedPicture});
                }
            }
            if (*number > 20000 && *number < 30000 && listMulti)
                tree.add({key, caption, kAttachUserMultiGroup, kStrategyPicture, kSelectedPicture});
        }
    }
    tree.find(kPlayRootKey)->expanded = true;
    return tree;
}

int groupDescriptionKey(int n) {
    if (n == 0 || n == 5) return 0;
    if (n >= 1 && n <= 3) return 1;
    if (n >= 6 && n <= 7) return 6;
    if (n >= 8 && n <= 17) return 8;
    if (n >= 20 && n <= 29) return n;
    if (n >= 30 && n <= 39) return 30;
    if (n >= 40 && n <= 41) return 40;
    if (n >= 60 && n <= 69) return 60;
    if (n >= 70 && n <= 79) return 70;
    return n;
}

std::optional<std::string> groupDescription(int key) {
    std::optional<std::string> text;
    // Tested in this order; a later match replaces an earlier one.
    if (key == 0)
        text = "Two Basic Strategies are included: The Composite strategy works for any rules; The Complete Basic "
               "Strategy varies by decks and rules.";
    if (key == 60) text = "The UBZ11 strategies follow the published UBZ11 count and its indexes.";
    if (key == 1 || key == 80 || key == 81)
        text = "The Red Seven, Zen and Hi-Lo Lite strategies follow the published books on those counts.";
    if (key == 6) text = "The Omega II strategies follow the published Omega II count and its indexes.";
    if (key == 20) text = "The Hi-Opt I strategy follows the published Hi-Opt I count and its indexes.";
    if (key == 22) text = "The Hi-Opt II strategy follows the published Hi-Opt II count and its indexes.";
    if (key == 30) text = "The High-Low strategies follow the published High-Low count and its indexes.";
    if (key == 40) text = "The Expert strategy follows the published Expert count and its indexes.";
    if (key == 42) text = "This strategy follows the count taught by the training course that publishes it.";
    if (key == 50) text = "The KISS and Mentor systems follow the published books on those counts.";
    if (key > 100) text = "Any number of user strategies may be created.";
    if (key == 70) text = "The Silver Fox and Knock-Out systems follow the published books on those counts.";
    if (key == 30112) text = "A poor strategy of playing the way a dealer plays.";
    if (key == 30113) text = "A poor strategy of never risking a bust.";
    if (key == 30114) text = "Typical player strategy. Not quite as good as Basic Strategy.";
    if (key == 92)
        text = "The Spanish 21 and Double Exposure strategies follow the published analyses of those games.";
    if (key == 99) text = "A sample hole-carding strategy.";
    if (key == 23) text = "A sample next-carding strategy.";
    if (key == 93) text = "Use this strategy to generate Spanish 21 indexes.";
    if ((key >= 24 && key <= 29) || key == 96)
        text = "The TIRA and GALP families are this program's own strategies, built by simulation.";
    // The count families' indexes were generated for one way of taking the
    // true count, which a seat set up otherwise does not meet.
    constexpr int kCountFamilies[] = {1, 6, 20, 22, 30, 40, 42, 50, 60, 70, 80, 81};
    if (text &&
        std::find(std::begin(kCountFamilies), std::end(kCountFamilies), key) != std::end(kCountFamilies))
        *text += kIndexTrueCountNote;
    return text;
}

bool isShippedNextCardStrategy(int number) {
    // The next-card charts draw exactly these strategies, one chart each.
    const std::vector<ChartJob> charts = nextCardCharts();
    return std::any_of(charts.begin(), charts.end(), [number](const ChartJob& c) { return c.strategy == number; });
}

}  // namespace zb::strategy
