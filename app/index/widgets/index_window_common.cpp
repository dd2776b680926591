#include "app/index/widgets/index_window_common.h"

#include <QLabel>

#include <ctime>
#include <exception>

#include "app/context/app_context.h"
#include "app/index/logic/index_archive.h"
#include "engine/class/zbg_interface.h"

namespace zb::index {

namespace {
constexpr const char* kIndexEngineBuild = "zbgo4a";
}

std::string trimmedName(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

QColor cellColour(std::uint32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

QLabel* legendPanel(std::uint32_t rgb, QWidget* parent) {
    auto* panel = new QLabel(parent);
    panel->setStyleSheet(QString("QLabel { background-color: %1; color: black; }").arg(cellColour(rgb).name()));
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumWidth(120);
    return panel;
}

std::int32_t closeIndexRun(AppContext& ctx, bool stopped) {
    if (ctx.engines) {
        try {
            EngineObject& object = ctx.engines(kIndexEngineBuild);
            if (object.engine) object.engine->put_IRCAdjust(0);
        } catch (const std::exception&) {
            // No engine was loaded: nothing to reset.
        }
    }
    std::int32_t last = ctx.settings.Settings.LastArchiveNumber;
    const ArchiveOutcome out = archiveIndexReport(
        ctx.folders.data, last, ctx.CurSeatSetup.SetupName,
        [&ctx, &last] { ctx.settings.update([last](SettingsRecord& s) { s.LastArchiveNumber = last; }); },
        std::time(nullptr), stopped);
    if (ctx.settings.Settings.LastArchiveNumber != last)
        ctx.settings.update([last](SettingsRecord& s) { s.LastArchiveNumber = last; });
    for (const std::string& problem : out.problems) ctx.ShowMessage(problem);
    return out.number;
}

}  // namespace zb::index
