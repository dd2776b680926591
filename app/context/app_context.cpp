// The application context; see app_context.h.
#include "app/context/app_context.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/context/preview_report_service.h"
#include "common/ask/qt/qt_ask_user.h"
#include "common/run/job_owner.h"
#include "common/services/qt/colour_scheme.h"

namespace zb {

namespace {

constexpr const char* kJobFailedOnError = "A run stopped on an error: ";

// The context's door to the ask service: inside a step of the job owner
// what would open a box waits for the step's end; a question there is the
// caller's fault, since nothing can wait for its answer.
class StepAskDoor final : public AskUser {
public:
    // `jobs`: the context's owner, gone at the context's end.
    StepAskDoor(const std::unique_ptr<run::JobOwner>& jobs, AskUser*& ask) : jobs_(jobs), ask_(ask) {}

    void message(const std::string& text) override {
        afterStep([this, text] { ask_->message(text); });
    }
    void showNotice(const Notice& notice) override {
        afterStep([this, notice] { ask_->showNotice(notice); });
    }
    Answer question(const Question& question) override {
        refuseInsideStep("the question \"" + question.text + "\"");
        return ask_->question(question);
    }
    Answer question(const Question& question, QuestionCloser closer) override {
        refuseInsideStep("the question \"" + question.text + "\"");
        return ask_->question(question, std::move(closer));
    }
    std::optional<std::string> askText(const TextRequest& request) override {
        refuseInsideStep("the line of text \"" + request.label + "\"");
        return ask_->askText(request);
    }
    void showHelp(int topic) override { ask_->showHelp(topic); }

private:
    bool stepping() const { return jobs_ && jobs_->stepping(); }
    void afterStep(std::function<void()> tell) {
        if (stepping())
            jobs_->afterStep(std::move(tell));
        else
            tell();
    }
    void refuseInsideStep([[maybe_unused]] const std::string& what) const {
#ifndef NDEBUG
        if (stepping()) throw std::logic_error(what + " was asked inside a job's step");
#endif
    }

    const std::unique_ptr<run::JobOwner>& jobs_;
    AskUser*& ask_;
};

}  // namespace

AppContext::AppContext(ServicePlatform& platform, DesktopServices& desktop, EngineFactory engines)
    : platform(platform),
      desktop(desktop),
      messages(platform),
      settings(messages),
      engines(std::move(engines)),
      jobs_(std::make_unique<run::JobOwner>()),
      qtAsk_(std::make_unique<QtAskUser>(messages)),
      ask_(qtAsk_.get()),
      previewReports_(std::make_unique<PreviewReportService>(*this)),
      reports_(previewReports_.get()) {
    qtBoxes_ = static_cast<QtAskUser*>(qtAsk_.get());
    // The abort question about a running job, in the program's colours.
    qtBoxes_->setAbortBoxDress([this](QDialog& box) { ApplyColourScheme(&box, theme, settings.Settings); });
    askDoor_ = std::make_unique<StepAskDoor>(jobs_, ask_);
    // No message box opens inside a job's step: what is said then goes out
    // once the step has returned.
    messages.holdWhile([this] { return jobs_ && jobs_->stepping(); },
                       [this](std::function<void()> tell) { jobs_->afterStep(std::move(tell)); });
    // A job that failed on an error is ended by the owner; the error is
    // said once its step has returned.
    jobs_->setFailureTeller(
        [this](const std::string& error) { messages.ShowMessage(std::string(kJobFailedOnError) + error); });
    // The assistant saves the settings after each greeting (an update saves
    // only once they are open).
    assistant.saveSettings = [this] { settings.update({}); };
    // The owner's ticks come from the event loop: one timer, set for the
    // next job that is due each time the owner has stepped.
    jobs_->setWake([this](double seconds) {
        if (!QCoreApplication::instance()) return;
        if (!jobTimer_) {
            jobTimer_ = std::make_unique<QTimer>();
            jobTimer_->setSingleShot(true);
            QObject::connect(jobTimer_.get(), &QTimer::timeout, [this] { jobs_->tick(); });
        }
        if (seconds < 0)
            jobTimer_->stop();
        else
            jobTimer_->start(static_cast<int>(std::ceil(seconds * 1000)));
    });
}

AppContext::~AppContext() {
    // The jobs stop before the windows' services they read go.
    jobs_.reset();
    jobTimer_.reset();
}

void AppContext::setHelpFolder(const std::filesystem::path& folder) {
    qtBoxes_->setHelpFolder(folder);
}

}  // namespace zb
