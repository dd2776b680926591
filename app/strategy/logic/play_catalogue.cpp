// The catalogue of playing strategies; see play_catalogue.h.
#include "app/strategy/logic/play_catalogue.h"

#include <algorithm>
#include <cctype>

#include "app/strategy/logic/numeric_text.h"
#include "app/strategy/logic/strategy_keys.h"
#include "common/records/count_inference_record.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"

namespace zb::strategy {
namespace fs = std::filesystem;

namespace {

// Group captions: each group names the family its counts belong to.
constexpr const char* kBasicGroup = "Basic Strategies";
constexpr const char* kHighLowGroup = "High-Low Family";
constexpr const char* kExpertGroup = "Expert Count Family";
constexpr const char* kKnockOutGroup = "Knock-Out Counts";
constexpr const char* kKissGroup = "KISS and Mentor Counts";
constexpr const char* kSilverFoxGroup = "Silver Fox Counts";
constexpr const char* kUbzGroup = "UBZ Counts";
constexpr const char* kOmegaGroup = "Omega Counts";
constexpr const char* kRedSevenZenGroup = "Red Seven and Zen Counts";
constexpr const char* kHiOptGroup = "Hi-Opt Counts";
constexpr const char* kSpanishGroup = "Spanish 21 and Double Exposure";
constexpr const char* kColourGroup = "Color Counts";
constexpr const char* kHouseGroup = "House Strategies";
constexpr const char* kTrainingGroup = "Training Course Counts";

// Brings its own leading space and is empty when the option is off, so callers can append it
// without a test: "My Count" becomes "My Count [usp101.dat]".
std::string fileSuffix(const EditorTreeOptions& options, const std::string& fileName) {
    return options.showFileNumbers ? " [" + fileName + "]" : std::string();
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Strategy numbers and group captions both become keys in one tree, so a number may
// appear in only one group, and a caption must differ from the other captions and from the fixed
// group keys.
const std::vector<IncludedGroup>& editorCatalogue() {
    static const std::vector<IncludedGroup> groups = {
        {kBasicGroup,
         {{0, "Composite Basic Strategy"},
          {5, "Complete Basic Strategy"},
          {30112, "Mimic Dealer Strategy"},
          {30113, "Never Bust Strategy"},
          {30114, "Average Player"}}},
        {kHighLowGroup,
         {{35, "Basic High-Low"}, {32, "Basic Halves"}, {30, "Old Basic High-Low"}, {31, "Old Complete High-Low"}}},
        {kExpertGroup, {{40, "Expert Count"}}},
        {kKnockOutGroup,
         {{73, "KO Rookie"},
          {74, "KO Preferred"},
          {75, "KO Full 1-2 Decks"},
          {76, "KO Full 6 Decks"},
          {77, "KO Full 8 Decks"}}},
        {kKissGroup, {{54, "KISS Stage II"}, {55, "KISS Stage III"}, {53, "Mentor"}}},
        {kSilverFoxGroup, {{70, "Silver Fox Single Deck"}, {71, "Silver Fox Multiple Deck"}}},
        {kUbzGroup, {{60, "UBZ11 Composite"}, {61, "UBZ11 Single Deck"}}},
        {kOmegaGroup, {{6, "Basic Omega II"}, {7, "Advanced Omega II"}}},
        {kRedSevenZenGroup,
         {{84, "Adv. Red7, 1&2 Deck"},
          {85, "Adv. Red7, Shoe"},
          {2, "Basic Zen Count"},
          {3, "Complete Zen Count"},
          {82, "Hi-Lo Lite"},
          {83, "'98 Zen Count"}}},
        {kHiOptGroup, {{20, "Hi-Opt I Count"}, {22, "Hi-Opt II Count"}}},
        {kSpanishGroup,
         {{92, "Double Exposure"},
          {30120, "Spanish 21 H17 Multi-Strategy"},
          {30221, "Spanish 21 S17 Multi-Strategy"},
          {30130, "Spanish 21-2 Cards H17"},
          {30220, "Spanish 21-2 Cards S17"},
          {30131, "Spanish 21-3 Cards"},
          {30132, "Spanish 21-4 Cards"},
          {30133, "Spanish 21-5 Cards"},
          {30134, "Spanish 21-6 Cards"},
          {30145, "Spanish 21 Redouble"},
          {30140, "Spanish 21-2 Cards ReDBL"},
          {30141, "Spanish 21-3 Cards ReDBL"},
          {30144, "Spanish 21-4 Cards ReDBL"},
          {30142, "Spanish 21-5 Cards ReDBL"},
          {30143, "Spanish 21-6 Cards ReDBL"},
          {30135, "Double Down Rescue"},
          {93, "Spanish 21 HiLo starter for index gen"}}},
        {kColourGroup,
         {{30159, "Color of Blackjack Multi"},
          {30151, "Color of Blackjack Deck 1"},
          {30152, "Color of Blackjack Deck 2"},
          {30153, "Color of Blackjack Deck 3"},
          {30154, "Color of Blackjack Deck 4"},
          {30155, "Color of Blackjack Deck 5"},
          {30156, "Color of Blackjack Deck 6"}}},
        {kHouseGroup,
         {{96, "TIRA"},
          {24, "TIRA-F Single-Deck"},
          {25, "TIRA-F Double-Deck"},
          {26, "TIRA-F Six-Deck"},
          {27, "TIRA-F Eight-Deck"},
          {28, "GALP"},
          {29, "GALP-F"},
          {99, "Hole Carding"},
          {23, "Next Carding Starter"},
          {30224, "Down Under Blue: 2345"},
          {30223, "Down Under Red: 6789"},
          {30225, "Down Under Gold: AT"}}},
        {kTrainingGroup, {{42, "Training Course Count"}}},
    };
    return groups;
}

// There is no lower bound, so 0 and negative numbers are reserved too. 30115 is not reserved, nor
// are catalogue numbers such as 30120.
bool isReservedPlayNumber(int number) { return number <= 99 || (number >= 30112 && number <= 30114); }

std::vector<std::string> listStrategyFiles(const fs::path& dataFolder, const std::string& prefix,
                                           const std::string& extension) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error-code form makes a folder that is missing or cannot be opened give an empty list
    // instead of an exception, so the editor's tree still gets its fixed groups.
    fs::directory_iterator it(dataFolder, ec);
    if (ec) return names;
    const std::string lowPrefix = foldCase(prefix), lowExtension = foldCase(extension);
    for (const auto& entry : it) {
        // An entry whose type cannot be read counts as not regular and is skipped; the error code
        // is not looked at.
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        const std::string low = foldCase(name);
        // This length test must stay ahead of the two comparisons. It keeps the subtraction below
        // from wrapping round on a short name and stops prefix and extension from overlapping.
        // "usp.dat", with 7 characters for 3 + 4, still passes although it has no number part.
        if (low.size() < lowPrefix.size() + lowExtension.size()) continue;
        if (low.compare(0, lowPrefix.size(), lowPrefix) != 0) continue;
        if (low.compare(low.size() - lowExtension.size(), lowExtension.size(), lowExtension) != 0) continue;
        // The name is kept in its own letter case, because callers show it in captions; the folded
        // copy serves only for matching.
        names.push_back(name);
    }
    return names;
}

// Nodes name their parent by key, so each group is added before what belongs under it. The
// catalogue goes in before the user's files, and that order decides who keeps a shared key: on the
// new and open pages 30120 belongs to the catalogue and usp30120.dat is passed over, while on
// other pages that file is listed.
StrategyTree loadEditorTree(const fs::path& dataFolder, const EditorTreeOptions& options) {
    StrategyTree tree;
    // 2, 3. The root and its three groups.
    tree.add({kPlayRootKey, kPlayRootKey, "", kFolderPicture, kNoPicture, false, true});
    tree.add({kMultiParameterKey, kMultiParameterCaption, kPlayRootKey, kFolderPicture, kSelectedPicture});
    tree.add({kInferenceGroupKey, kInferenceGroupKey, kPlayRootKey, kFolderPicture, kSelectedPicture});
    tree.add({kPrimaryGroupKey, kPrimaryGroupKey, kPlayRootKey, kFolderPicture, kSelectedPicture, true});

    // 4. The catalogue, only on the new and open pages.
    if (options.view != CatalogueView::OtherPage) {
        // The flag after the pictures is set for this group on the new page only and for the user
        // group on the open page only, so the two never both have it.
        tree.add({kIncludedGroupKey, kIncludedGroupKey, kPrimaryGroupKey, kFolderPicture, kSelectedPicture,
                  options.view == CatalogueView::NewPage});
        for (const auto& group : editorCatalogue()) {
            // The caption serves as key here and as the parent key of the strategies below, so
            // this node has to be in the tree before they are added.
            tree.add({group.caption, group.caption, kIncludedGroupKey, kFolderPicture, kSelectedPicture});
            for (const auto& s : group.strategies)
                tree.add({std::to_string(s.number), s.caption, group.caption, kStrategyPicture, kSelectedPicture});
        }
    }

    // 5. The user's own strategies, ordered by caption.
    tree.add({kUserGroupKey, kUserGroupKey, kPrimaryGroupKey, kFolderPicture, kSelectedPicture,
              options.view == CatalogueView::OpenPage, true});

    // 6, 7. The user's playing-strategy files.
    for (const std::string& name : listStrategyFiles(dataFolder, "usp", ".dat")) {
        if (name.back() == '2') continue;
        // The 3 and 4 are the lengths of "usp" and ".dat", so only the part between them is read
        // as the number. They must change together with the prefix or extension passed to
        // listStrategyFiles.
        auto number = fileNameNumber(name, 3, 4);
        if (!number || isReservedPlayNumber(*number)) continue;
        PlayStrategyRecord record;
        // The try block covers a single file, so a damaged record costs only its own entry and the
        // loop goes on with the next name.
        try {
            record = LoadPlayerRecord(dataFolder, *number);
        } catch (const std::exception&) {
            continue;
        }
        // A name that starts with a zero byte is treated as blank as well; testing for an empty
        // string alone would let a zero-filled name field through.
        if (record.StrategyName.empty() || record.StrategyName.front() == '\0') continue;
        // Any non-zero MultiParameterTables moves the strategy out of the user group into the
        // side-count group; it is listed in one of them, never in both.
        const char* parent = record.MultiParameterTables != 0 ? kMultiParameterKey : kUserGroupKey;
        // The 7 is the prefix and extension together: "usp101.dat" has 10 characters, so 3 are
        // taken from position 3 and the key is "101". The length test in listStrategyFiles keeps
        // the subtraction from going below zero. The key has the same form as the catalogue's
        // number keys, which is what lets the two collide.
        tree.add({name.substr(3, name.size() - 7), trimBlanks(record.StrategyName) + fileSuffix(options, name), parent,
                  kStrategyPicture, kSelectedPicture});
    }

    // 8. The user's counting-by-inference files.
    for (const std::string& name : listStrategyFiles(dataFolder, "usc", ".dat")) {
        // A name such as "usc101..dat" matches both prefix and extension, so it has to be dropped
        // here by its double dot.
        if (name.find("..") != std::string::npos) continue;
        auto number = fileNameNumber(name, 3, 4);
        if (!number || isReservedPlayNumber(*number)) continue;
        CountInferenceRecord record;
        try {
            // Reading is guarded file by file as in the loop above, so one bad inference file does
            // not hide the others.
            record = readCountInference(dataFolder, *number);
        } catch (const std::exception&) {
            continue;
        }
        // The minus sign keeps these keys apart from the playing strategies in the same tree:
        // usc101.dat becomes "-101" and can stand beside usp101.dat with key "101". Without it the
        // second of the two would be passed over as a duplicate.
        tree.add({"-" + std::to_string(*number), trimBlanks(record.Name) + fileSuffix(options, name),
                  kInferenceGroupKey, kStrategyPicture, kSelectedPicture});
    }

    // 9. The root is expanded and shows its groups in order of caption.
    tree.find(kPlayRootKey)->expanded = true;
    return tree;
}

}  // namespace zb::strategy
