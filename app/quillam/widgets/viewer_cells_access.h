// The batch viewer's layout cells (window size, columns, widgets, charts,
// bets) live in the settings record, and the viewer's windows and dialogs
// change them in place while it is open. This is the one way to that
// writable record outside the settings service; a change is kept (saved at
// once, listeners told) by settings.update({}) when a dialog closes or the
// viewer ends.
#pragma once

#include "common/records/settings_record.h"
#include "common/services/settings_service.h"

namespace zb::quillam {

class ViewerCellsAccess {
public:
    static SettingsRecord& record(SettingsService& settings) { return settings.viewerCells({}); }
};

}  // namespace zb::quillam
