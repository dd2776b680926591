#!/usr/bin/env bash
# Plants each kind of layer fault in a scratch tree (the faults of one kind
# together, each on a line of its own) and checks that check-layers.sh fails
# on it and reports every planted line, by file and line number, under that
# kind's heading; the allowed forms beside
# each (an area's own windows, the program's wiring, a test that walks two
# areas' windows, the worker's run headers in common/, the program's tests
# of the worker, a named option, the
# settings record's own cell tests, a test that drives the event loop, a test
# that polls a job, the job owner's own ticks, the run launcher's doors that
# start a job, the includes each folder's row of the folder table lets it make,
# a run's own files, a configuration opened by the set-up window, the strategy
# tables loaded by a user's command in a window) pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check="$root/scripts/check-layers.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# plant <tree> <file> <line>: writes one line into a file of the tree.
plant() {
  [ "${2%/*}" = "$2" ] || mkdir -p "$1/${2%/*}"
  printf '%s\n' "$3" >>"$1/$2"
}

# The allowed forms: a tree holding only these passes.
allowed=(
  'app/quillam/widgets/batch.cpp|#include "app/quillam/widgets/batch_pages.h"'
  'app/quillam/widgets/batch.cpp|#include "app/context/window_ports.h"'
  'app/quillam/widgets/batch.cpp|const int on = ctx.settings.GetOptionFlag(OptionFlag::NoHoleCard);'
  'app/quillam/logic/lookup.cpp|settings.SetOptionFlag(cell, kOn);'
  'app/main/program.cpp|#include "app/setup/widgets/frmsim.h"'
  'app/quillam/widgets/tests/viewer_test.cpp|#include "app/tools/widgets/chart_window.h"'
  'worker/worker_main.cpp|#include "common/run/worker_protocol.h"'
  'worker/index_job.cpp|#include "common/index_stage/stage_tables.h"'
  'app/run/logic/worker_tests/program_test.cpp|#include "app/run/logic/worker_master.h"'
  'app/run/logic/worker_tests/program_test.cpp|#include "worker/worker_main.h"'
  'common/records/tests/settings_record_test.cpp|r.SetOptionFlag(260, -1);'
  'engine/play/session.cpp|#include "common/records/sim_setup_record.h"'
  'app/results/widgets/frmsimout.cpp|if (ctx_.jobs().running(run::JobKind::Simulation)) {'
  'app/run/logic/run_progress.cpp|    d.batchRepeatsLeft = in.batchRepeatsLeft;'
  'app/quillam/widgets/tests/pnl_summ_test.cpp|QApplication::processEvents();'
  'common/services/tests/fake_platform.h|void processEvents() override { ++eventPasses; }'
  'app/index/widgets/tests/frm_ind2_test.cpp|w.generation()->poll();'
  'app/context/app_context.cpp|#include "app/context/preview_report_service.h"'
  'app/context/app_context.cpp|QObject::connect(jobTimer_.get(), &QTimer::timeout, [this] { jobs_->tick(); });'
  'common/run/job_owner.cpp|        job->tick();'
  'app/index/widgets/frm_ind2.cpp|#include "app/index/logic/index_generation.h"'
  'app/index/logic/index_step.cpp|archiveIndexReport(data, last, name, keep, std::time(nullptr), stopped);'
  'app/results/widgets/tests/frmsimout_test.cpp|const ArchiveResult r = ArchiveSim(in);'
  'app/results/widgets/results_windows.cpp|    ctx_.jobs().setInterval(job, window->runTickSeconds());'
  'app/run/widgets/run_launcher.cpp|    indexJobId_ = ctx_.jobs().launch(indexJob_, terms, start);'
  'app/run/qt/batch_launch.cpp|    ctx.jobs().launch(launched.run, batchTerms(name), [&](JobId) { launched.run->start(request); });'
  'app/run/qt/batch_launch.cpp|#include "app/quillam/logic/batch_run.h"'
  'app/context/window_colours.h|#include <QColor>'
  'app/context/chart_request.h|#include "common/chart/chart_description.h"'
  'app/tools/logic/chart_builders.h|#include "app/context/chart_request.h"'
  'app/run/logic/run_controller.cpp|#include "platform/engine_loader.h"'
  'common/run/job_owner.h|#include "common/services/change_signal.h"'
  'common/grid/qt/grid_view.cpp|#include "common/ask/ask_user.h"'
  'common/sheet/formula_functions_text.cpp|#include "common/sheet/formula_eval_parts.h"'
  'app/setup/models/list_model.h|#include "app/setup/logic/field_map.h"'
  'app/results/widgets/frmsimout.cpp|            ctx_.jobs().step([this] { session_->closeDuringRun(); });'
  'app/results/widgets/tests/frmsimout_test.cpp|    auto session = run::makeSession(ctx, std::nullopt);'
  'app/run/logic/run_session.cpp|        saveSetupPair(ctx_.dataFolder, kSimulationRunCopyName, ctx_.setup);'
  'app/index/logic/cd_run_job.cpp|                saveSetupPair(inputs_.dataFolder, kRunSetupName, SetupPair{inputs_.sim, inputs_.seat});'
  'app/run/widgets/frminc.cpp|              context.setup.edit([&change](SimSetupRecord& sim, SeatSetupRecord&) { change(sim); });'
  'app/run/widgets/run_launcher.cpp|    if (trimRight(ctx_.settings.Settings.CurrentSetupName) == name) return;'
  'app/setup/widgets/frmsim_configurations.cpp|        ctx_.setup.replace(pair.sim, pair.seat);'
  'app/run/logic/tests/run_sequence_test.cpp|    ctx.setup.replace(pair.sim, pair.seat);'
  'app/quillam/widgets/frm_quillam.cpp|            strategyWindows_->loadStrategyTables(chosen.strategy).halfPoints ? '"'Y'"' : '"'N'"';'
  'app/setup/logic/index_page.cpp|    const bool earlySurrender = windows_->loadStrategyTables(settings_.CurrentPlayStrategy).earlySurrender;'
  'app/run/widgets/tests/run_launcher_test.cpp|    ctx.windows.strategy().loadStrategyTables();'
)
# Each fault, the file it is planted in, and what the check must say.
faults=(
  "app/quillam/widgets/batch.cpp|#include \"app/setup/widgets/frmabout.h\"|another area's widgets"
  "app/results/widgets/frmsimout.cpp|#  include \"app/run/widgets/run_window.h\"|another area's widgets"
  "app/context/window_ports.h|#include \"app/quillam/widgets/frm_quillam.h\"|another area's widgets"
  "app/context/app_context.cpp|#include \"app/run/logic/job_owner.h\"|context include an area"
  "app/context/tests/app_context_test.cpp|#  include \"app/run/logic/run_flags.h\"|context include an area"
  "app/quillam/models/pages_model.h|#include \"app/strategy/widgets/threads_window.h\"|another area's widgets"
  "common/services/settings_service.h|#include \"app/context/app_context.h\"|below the program include app/"
  "engine/play/session.cpp|#include \"app/run/logic/run_rules.h\"|below the program include app/"
  "platform/secret_store.cpp|#include \"app/setup/logic/preferences.h\"|below the program include app/"
  "worker/worker_main.cpp|#include \"app/run/logic/launch.h\"|below the program include app/"
  "worker/quillam_job.cpp|#include \"app/quillam/widgets/frm_quillam.h\"|below the program include app/"
  "worker/worker_main.cpp|#include \"app/run/logic/run_driver.h\"|below the program include app/"
  "worker/index_cells.h|#include \"app/index/logic/cell_colour.h\"|below the program include app/"
  "worker/tests/program_test.cpp|#include \"app/run/logic/worker_master.h\"|below the program include app/"
  "common/run/run_driver.h|#include \"app/run/logic/run_session.h\"|below the program include app/"
  "common/run/run_driver.cpp|#include <QObject>|include Qt"
  "common/index_stage/stage_tables.cpp|#include <QColor>|include Qt"
  "app/quillam/widgets/frm_quillam.cpp|ruleBoxClicked(rules_, index, ctx_.settings.GetOptionFlag(14) != 0);|bare number"
  "app/quillam/widgets/frm_quillam.cpp|ctx_.settings.SetOptionFlag( 23, on ? -1 : 0);|bare number"
  "worker/worker_main.cpp|settings.GetOptionFlag(188) != 0|bare number"
  "common/services/tests/settings_service_test.cpp|settings.SetOptionFlag(188, -1);|bare number"
  "engine/play/session.cpp|#include <QString>|include Qt"
  "app/index/widgets/frm_ind2.cpp|    ctx_.run.RunAborted = true;|shared run flag"
  "app/run/widgets/run_launcher.cpp|ctx_.run.SimRunning=true;|shared run flag"
  "app/run/qt/run_session_qt.cpp|bool* running = &context.run.SimRunning;|shared run flag"
  "app/results/widgets/frmsimout.cpp|if (ctx_.run.SimRunning && !ctx_.run.RunAborted) {|shared run flag"
  "app/main/tests/launch_commands_test.cpp|ctx.run.SimRunning = true;|shared run flag"
  "app/context/run_state.h|    int BatchRepeatsLeft = 0;|shared run flag"
  "app/index/widgets/frm_ind.cpp|if (ready && ctx_.run.RunAborted) return;|shared run flag"
  "app/quillam/widgets/pnl_summ.cpp|        QApplication::processEvents();|pass of the event loop"
  "app/setup/logic/interlocks.cpp|    host_.processEvents();|pass of the event loop"
  "common/services/qt/desktop_services.cpp|platform.processEvents();|pass of the event loop"
  "common/report/qt/print_preview.cpp|QCoreApplication::processEvents(QEventLoop::AllEvents, 50);|pass of the event loop"
  "app/results/widgets/frmsimout.cpp|    if (session_) session_->tick();|tick a job"
  "app/index/widgets/frm_ind2.cpp|    if (job_) job_->poll();|tick a job"
  "app/quillam/widgets/frm_quillam.cpp|connect(timer, &QTimer::timeout, this, [this] { run_.tick(); });|tick a job"
  "app/index/logic/index_generation.cpp|#include \"app/index/widgets/frm_ind2.h\"|include a window"
  "app/run/logic/index_start.cpp|#  include \"app/results/widgets/frmsimout.h\"|include a window"
  "app/index/widgets/frm_ind2.cpp|    archivedAs_ = archiveIndexReport(data, last, name, keep, now, stopped).number;|archive a run"
  "app/results/widgets/frmsimout.cpp|const ArchiveResult result = ArchiveSim(input);|archive a run"
  "app/results/widgets/frmsimout.cpp|    if (!session_) session_ = run::makeSession(ctx_, std::nullopt);|adopt or start a job"
  "app/results/widgets/frmsimout.cpp|    runJob_ = run::launchSession(ctx_, this, session_);|adopt or start a job"
  "app/results/widgets/results_windows.cpp|    const run::JobId job = run::launchSession(ctx_, owner, session);|adopt or start a job"
  "app/results/widgets/results_windows.cpp|    ctx_.jobs().step([&] { session->start(); }, job);|adopt or start a job"
  "app/quillam/widgets/frm_quillam.cpp|    runJob_ = ctx_.jobs().launch(run_, terms, start);|adopt or start a job"
  "app/run/logic/run_sequence.cpp|    stepId_ = owner_.adopt(step_, terms);|adopt a job past the owner's door"
  "app/quillam/widgets/frm_quillam.cpp|    ctx_.jobs().step([&] { run_->start(request); });|adopt or start a job"
  "app/quillam/widgets/quillam_windows.cpp|    ctx.jobs().launch(run, terms, [&](run::JobId) { run->start(request); });|adopt or start a job"
  "app/index/widgets/index_windows.cpp|    const run::Launched launched = ctx.jobs().launch(job, terms, {});|adopt or start a job"
  "app/index/widgets/index_windows.h|    ctx.jobs().step([&job] { job->start(); }, id);|adopt or start a job"
  "common/grid/grid_description.h|#include \"common/records/settings_record.h\"|folder table"
  "common/run/job_owner.h|#include \"common/services/settings_service.h\"|folder table"
  "engine/play/session.cpp|#include \"common/results/results_block.h\"|folder table"
  "common/records/setup_pair.h|#include \"common/format/number_format.h\"|folder table"
  "worker/worker_main.cpp|#include \"engine/play/round_loop.h\"|folder table"
  "app/quillam/logic/batch_run.cpp|#include \"common/grid/qt/grid_view.h\"|folder table"
  "app/tools/logic/chart_builders.h|#include \"app/run/qt/run_session_qt.h\"|folder table"
  "app/run/logic/launch.h|#include \"app/context/window_colours.h\"|folder table"
  "app/setup/models/list_model.h|#include \"app/setup/widgets/frmsim.h\"|folder table"
  "app/run/qt/batch_launch.cpp|#include \"app/run/widgets/frmbatch.h\"|folder table"
  "common/sheet/cell_text.cpp|#include \"common/sheet/formula_eval_parts.h\"|folder table"
  "app/run/widgets/run_launcher.cpp|        ctx_.setup.replace(pair.sim, pair.seat);|write the user's configuration"
  "app/run/widgets/run_launcher.cpp|            ctx_.settings.update([&name](SettingsRecord& s) { s.CurrentSetupName = name; });|write the user's configuration"
  "app/run/logic/launch.cpp|    saveSetupPair(doors.dataFolder, settings.CurrentSetupName, stepPair);|write the user's configuration"
  "app/run/logic/launch.cpp|        writeSimSetupFile(doors.dataFolder, settings.CurrentSetupName, stepSim);|write the user's configuration"
  "app/index/logic/index_step.cpp|saveSetupPair(data, name, pair);|write the user's configuration"
  "app/run/widgets/run_launcher.cpp|        ctx_.setup.edit(change);|write the user's configuration"
  "app/run/logic/index_start.cpp|    ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) { sim.SimulatorType = 0; });|write the user's configuration"
  "app/quillam/logic/batch_run.cpp|        doors.setup.edit(change);|write the user's configuration"
  "app/run/widgets/run_launcher.cpp|        ctx_.windows.strategy().loadStrategyTables();|load the program's strategy tables"
  "app/run/logic/index_start.cpp|    program_.loadStrategyTables();|load the program's strategy tables"
  "app/index/logic/index_step.cpp|        failure = strategy::loadStrategyTables(session, settings, &sim, dataFolder);|load the program's strategy tables"
  "app/quillam/logic/batch_run.cpp|    doors.strategies.loadStrategyTables();|load the program's strategy tables"
)

# The tree of allowed forms is planted once; each fault gets a copy of it.
base="$scratch/allowed"
for entry in "${allowed[@]}"; do plant "$base" "${entry%%|*}" "${entry#*|}"; done
if ! out=$(bash "$check" "$base" 2>&1); then
  echo "FAIL: a tree of allowed includes and named options is refused:"
  echo "$out"
  failures=$((failures + 1))
fi

# The faults of one kind go into one copy of the allowed tree, each on a line
# of its own: the check must fail on that tree and report every planted line
# (its file and line number) under the heading of that kind.
kinds=()
for entry in "${faults[@]}"; do
  IFS='|' read -r file line says <<<"$entry"
  case " ${kinds[*]} " in *" ${says// /_} "*) ;; *) kinds+=("${says// /_}") ;; esac
done
for kind in "${kinds[@]}"; do
  says=${kind//_/ }
  tree="$scratch/${kind//[^a-z]/}"
  cp -R "$base" "$tree"
  declare -A lines=()
  expected=()
  for entry in "${faults[@]}"; do
    IFS='|' read -r file line fault_says <<<"$entry"
    [ "$fault_says" = "$says" ] || continue
    if [ -z "${lines[$file]:-}" ]; then
      lines[$file]=0
      if [ -f "$tree/$file" ]; then
        while IFS= read -r _; do lines[$file]=$((lines[$file] + 1)); done <"$tree/$file"
      fi
    fi
    plant "$tree" "$file" "$line"
    lines[$file]=$((lines[$file] + 1))
    expected+=("$file:${lines[$file]}:|$line")
  done
  unset lines
  if out=$(bash "$check" "$tree" 2>&1); then
    echo "FAIL: passes with these planted, each a fault of \"$says\":"
    printf '  %s\n' "${expected[@]}"
    failures=$((failures + 1))
    continue
  fi
  # Each reported line with the heading it stands under.
  declare -A heading_of=()
  heading=""
  while IFS= read -r said; do
    if [[ "$said" =~ ^([^[:space:]:]+:[0-9]+:) ]]; then
      heading_of[${BASH_REMATCH[1]}]=$heading
    else
      heading=$said
    fi
  done <<<"$out"
  for want in "${expected[@]}"; do
    place=${want%%|*}
    if [[ "${heading_of[$place]:-}" != *"$says"* ]]; then
      echo "FAIL: '${want#*|}' in ${place%%:*} is not reported as \"$says\" naming the file:"
      echo "$out"
      failures=$((failures + 1))
    fi
  done
  unset heading_of
done

[ "$failures" -eq 0 ] || exit 1
echo "every planted fault fails the check, naming its file; the allowed forms pass"
