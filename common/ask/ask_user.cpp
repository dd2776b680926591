// The usual questions of the one way to ask the user; see ask_user.h.
#include "common/ask/ask_user.h"

namespace zb {

// Builds the usual questions on question() and showNotice(), which a derived AskUser supplies, so
// they need no window code of their own. Yes/No answers become true only for Yes; anything else,
// including a box shut by its closer, is false.
bool AskUser::confirm(const std::string& title, const std::string& text, bool noIsDefault) {
    return question({title, text, false, noIsDefault ? Answer::No : Answer::Yes}) == Answer::Yes;
}

Answer AskUser::confirmOrCancel(const std::string& title, const std::string& text, Answer defaultAnswer) {
    return question({title, text, true, defaultAnswer});
}

void AskUser::inform(const std::string& text) {
    showNotice({"", text, BoxIcon::Information});
}

bool AskUser::askAbort(const std::string& text, QuestionCloser closer) {
    return question({"", text, false, Answer::No, QuestionLook::AbortBox}, std::move(closer)) == Answer::Yes;
}

std::string helpTopicText(int topic) {
    return "Help topic " + std::to_string(topic) + ": the help file is not part of this build.";
}

}  // namespace zb
