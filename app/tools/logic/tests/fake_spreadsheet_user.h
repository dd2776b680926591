// Test support: the spreadsheet window's questions answered from a script,
// and every question and message recorded.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/logic/spreadsheet_frame.h"

namespace zb::tools::testing {

class FakeSpreadsheetUser : public SpreadsheetUser {
public:
    std::deque<std::optional<std::string>> openAnswers;  // nothing: the dialog cancelled
    std::deque<std::optional<SaveChoice>> saveAnswers;
    std::deque<SaveAnswer> saveChangesAnswers;
    std::deque<SaveAnswer> anotherNameAnswers;
    std::deque<bool> droppingAnswers;   // none left: No
    std::vector<std::string> asked;     // every dialog and question, with its title
    std::vector<std::string> messages;  // every message shown

    std::optional<std::string> OpenFileDlgEx(const std::string& title) override {
        asked.push_back("open: " + title);
        return take(openAnswers);
    }
    std::optional<SaveChoice> SaveFileDlgEx(const std::string& title, const SaveChoice& preset) override {
        asked.push_back("save: " + title + " type " + std::to_string(preset.fileType));
        return take(saveAnswers);
    }
    SaveAnswer askSaveChanges(const std::string& title) override {
        asked.push_back("Save changes before closing? " + title);
        if (saveChangesAnswers.empty()) return SaveAnswer::Cancel;
        const SaveAnswer answer = saveChangesAnswers.front();
        saveChangesAnswers.pop_front();
        return answer;
    }
    SaveAnswer askSaveUnderAnotherName(const std::string& question) override {
        asked.push_back(question);
        if (anotherNameAnswers.empty()) return SaveAnswer::Cancel;
        const SaveAnswer answer = anotherNameAnswers.front();
        anotherNameAnswers.pop_front();
        return answer;
    }
    bool askSaveDropping(const std::string& question) override {
        asked.push_back(question);
        if (droppingAnswers.empty()) return false;
        const bool answer = droppingAnswers.front();
        droppingAnswers.pop_front();
        return answer;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }

private:
    template <class T>
    static std::optional<T> take(std::deque<std::optional<T>>& answers) {
        if (answers.empty()) return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace zb::tools::testing
