// The fine-tuning window's decisions; see fine_tuning.h.
#include "app/shuffle/logic/fine_tuning.h"

#include <exception>

#include "app/shuffle/logic/step_text.h"
#include "common/records/shuffle_script_record.h"

namespace zb::shuffle {

namespace {

// Gives a script without a first step a starting one, sized by the chooser's decks; a script that
// already has a step 1 is left alone. Only the record passed in changes, nothing is written to
// disk.
void startBlankShuffle(ShuffleScriptRecord& script, int chooserDecks) {
    if (script.StepCode[1] != '\0') return;
    script.StepCode[1] = step_code::kStart;
    script.Size[1] = static_cast<std::int16_t>(chooserDecks);
    script.Spread[1] = 13;
    script.Size2[1] = 70;
}

}  // namespace

// Returns the error text, or nothing on success. Loading goes into a local record, so after a
// failure the service keeps its previous script and listeners aren't notified.
std::optional<std::string> loadCurrentShuffle(ShuffleService& shuffles,
                                              const std::filesystem::path& dataFolder, std::int32_t number,
                                              int chooserDecks) {
    ShuffleScriptRecord script;
    try {
        script = loadShuffle(dataFolder, number);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    startBlankShuffle(script, chooserDecks);
    shuffles.ShuffleScript = script;
    shuffles.onChanged.notify();
    return std::nullopt;
}

// Each text carries its step number because steps without text are skipped: if only steps 1 and 3
// have text, the second line belongs to step 3, so a list position can't stand in for the step.
std::vector<std::pair<int, std::string>> stepLines(const ShuffleScriptRecord& script) {
    std::vector<std::pair<int, std::string>> lines;
    for (int step = 1; step <= ShuffleScriptRecord::kSteps; ++step) {
        std::string text = describeShuffleStep(script, step);
        if (!text.empty()) lines.emplace_back(step, std::move(text));
    }
    return lines;
}

// Returns true only when the blank script has been saved. A refusal, any answer but Yes or a
// failed save leaves the service's script as it was.
bool clearShuffle(ShuffleService& shuffles, const std::filesystem::path& dataFolder, std::int32_t number,
                  int chooserDecks, AskUser& ask) {
    if (number <= kLastStandardShuffle) {
        ask.showNotice({"", "You cannot erase a standard strategy.", BoxIcon::None});
        return false;
    }
    if (ask.question({"Clear", "Are you sure that you want to erase the current shuffle"}) != Answer::Yes)
        return false;
    ShuffleScriptRecord blank = ShuffleScriptRecord::fromBytes(Bytes(ShuffleScriptRecord::kSize, 0));
    // The name is the only thing kept from the current script.
    blank.ShuffleName = shuffles.ShuffleScript.ShuffleName;
    try {
        // Saved before the starting step is added, so the file holds no steps; loading it later
        // adds one with the deck count chosen then.
        saveShuffle(dataFolder, number, blank);
    } catch (const std::exception& e) {
        ask.message(e.what());
        return false;
    }
    startBlankShuffle(blank, chooserDecks);
    shuffles.ShuffleScript = blank;
    // Notified after the assignment, so listeners read the new script.
    shuffles.onChanged.notify();
    return true;
}

std::optional<std::string> mapMessage(Completeness result) {
    switch (result) {
        case Completeness::Complete:
            return std::nullopt;
        case Completeness::NotComplete:
            return std::string(kNotComplete);
        case Completeness::Invalid:
            return std::string(kInvalid);
    }
    // Reached only by a value outside the listed results, which then gives no message.
    return std::nullopt;
}

std::optional<std::string> saveStep(const ShuffleService& shuffles, const std::filesystem::path& dataFolder,
                                    std::int32_t number) {
    return shuffles.save(dataFolder, number);
}

}  // namespace zb::shuffle
