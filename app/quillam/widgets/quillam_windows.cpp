// The Quillam area's windows as the other areas reach them (QuillamPort); see quillam_windows.h.
#include "app/quillam/widgets/quillam_windows.h"

#include "app/context/app_context.h"
#include "app/quillam/logic/sims_tree.h"
#include "app/quillam/widgets/frm_quillam.h"
#include "app/quillam/widgets/frm_yelto.h"

namespace zb::quillam {

QuillamWindows::QuillamWindows(AppContext& ctx, setup::SetupWindows* strategyWindows)
    : ctx_(ctx), strategyWindows_(strategyWindows) {}
// Defined here because the header only declares frmQuillam, and destroying the unique_ptr needs
// the complete type.
QuillamWindows::~QuillamWindows() = default;

void QuillamWindows::showBatchWindow(QWidget* owner) {
    frmQuillam window(ctx_, owner, {}, strategyWindows_);
    // Load decides whether there is anything to show; on false the local window is destroyed
    // unseen.
    if (window.Load()) window.exec();
}

std::optional<ChosenGame> QuillamWindows::showConditionsLookup(QWidget* owner) {
    frmYelto window(ctx_, sims::webAddresses(sims::processEnvironment).conditionsHost, owner);
    window.exec();
    // The dialog's return code is not used; the choice is read from the window while it still
    // exists.
    return window.chosen();
}

frmQuillam* QuillamWindows::showCompanionWindow(const std::string& commandLine) {
    // This object owns the window, so callers must not delete the returned pointer. A second call
    // replaces and destroys the earlier window.
    companion_ = std::make_unique<frmQuillam>(ctx_, nullptr, commandLine, strategyWindows_);
    if (!companion_->Load()) {
        companion_.reset();
        return nullptr;
    }
    companion_->setAttribute(Qt::WA_QuitOnClose, true);
    companion_->show();
    return companion_.get();
}

}  // namespace zb::quillam
