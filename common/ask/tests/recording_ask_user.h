// The one recording fake of the ask service for every test: it keeps what
// was asked, in order, and answers from queues the test fills.
//
// Built over a MessageService, its messages and help topics also go through
// the message rule to the service's platform, as the Qt boxes' do, so that a
// window test reads them where it reads every other message; the boxes and
// questions are answered here and never shown.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/ask/ask_user.h"
#include "common/services/messages.h"

namespace zb::test {

// An answer to queue: Yes or No from a bool, or any answer.
struct QueuedAnswer {
    QueuedAnswer(bool yes) : answer(yes ? Answer::Yes : Answer::No) {}  // NOLINT: a queue of bools reads best
    QueuedAnswer(Answer a) : answer(a) {}                               // NOLINT
    Answer answer;
};

class RecordingAskUser : public AskUser {
public:
    explicit RecordingAskUser(MessageService* messages = nullptr) : messageService_(messages) {}

    // --- what was asked
    std::vector<std::string> messages;   // message()
    std::vector<std::string> informs;    // the texts of the OK boxes
    std::vector<Notice> notices;         // the OK boxes whole
    std::vector<std::string> questions;  // "title: text" of every question
    std::vector<Question> asked;         // the questions whole
    std::vector<TextRequest> textRequests;
    std::vector<int> helpTopics;

    // --- the answers, taken in order
    std::deque<QueuedAnswer> answers;
    Answer whenNoneLeft = Answer::Yes;             // a Yes/No question never gets Cancel
    std::deque<std::optional<std::string>> texts;  // nothing (cancelled) when none are left

    void message(const std::string& text) override {
        messages.push_back(text);
        if (messageService_) messageService_->ShowMessage(text);
    }
    void showNotice(const Notice& notice) override {
        notices.push_back(notice);
        informs.push_back(notice.text);
    }
    Answer question(const Question& q) override {
        asked.push_back(q);
        questions.push_back(q.title + ": " + q.text);
        Answer a = whenNoneLeft;
        if (!answers.empty()) {
            a = answers.front().answer;
            answers.pop_front();
        }
        if (a == Answer::Cancel && !q.offersCancel) a = Answer::No;
        return a;
    }
    std::optional<std::string> askText(const TextRequest& request) override {
        textRequests.push_back(request);
        if (texts.empty()) return std::nullopt;
        std::optional<std::string> typed = texts.front();
        texts.pop_front();
        return typed;
    }
    void showHelp(int topic) override {
        helpTopics.push_back(topic);
        if (messageService_) messageService_->ShowMessage(helpTopicText(topic));
    }

private:
    MessageService* messageService_;
};

}  // namespace zb::test
