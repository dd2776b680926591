#!/usr/bin/env bash
# Plants each kind of layer fault in a scratch tree and checks that
# check-layers.sh fails on it and names the file; the allowed forms beside
# each (an area's own windows, the program's wiring, a test that walks two
# areas' windows, the worker's run headers in common/, the program's tests
# of the worker, a named option, the
# settings record's own cell tests, a test that drives the event loop) pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check="$root/scripts/check-layers.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# plant <tree> <file> <line>: writes one line into a file of the tree.
plant() {
  mkdir -p "$1/$(dirname "$2")"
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
  'app/results/widgets/frmsimout.cpp|if (ctx_.run.SimRunning && !ctx_.run.RunAborted) {'
  'app/results/widgets/frmsimout.cpp|const bool aborted = ctx_.run.RunAborted == true;'
  'app/run/logic/run_flags.cpp|state.SimRunning = true;'
  'app/main/tests/launch_commands_test.cpp|ctx.run.SimRunning = true;'
  'app/index/widgets/frm_ind.cpp|if (ready && ctx_.run.RunAborted) return;'
  'app/quillam/widgets/tests/pnl_summ_test.cpp|QApplication::processEvents();'
  'common/services/tests/fake_platform.h|void processEvents() override { ++eventPasses; }'
)
# Each fault, the file it is planted in, and what the check must say.
faults=(
  "app/quillam/widgets/batch.cpp|#include \"app/setup/widgets/frmabout.h\"|another area's widgets"
  "app/results/widgets/frmsimout.cpp|#  include \"app/run/widgets/run_window.h\"|another area's widgets"
  "app/context/window_ports.h|#include \"app/quillam/widgets/frm_quillam.h\"|another area's widgets"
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
  "app/index/widgets/frm_ind2.cpp|    ctx_.run.RunAborted = true;|change a run flag"
  "app/run/widgets/run_launcher.cpp|ctx_.run.SimRunning=true;|change a run flag"
  "app/run/qt/run_session_qt.cpp|bool* running = &context.run.SimRunning;|change a run flag"
  "app/quillam/widgets/pnl_summ.cpp|        QApplication::processEvents();|pass of the event loop"
  "app/setup/logic/interlocks.cpp|    host_.processEvents();|pass of the event loop"
  "common/services/qt/desktop_services.cpp|platform.processEvents();|pass of the event loop"
  "common/report/qt/print_preview.cpp|QCoreApplication::processEvents(QEventLoop::AllEvents, 50);|pass of the event loop"
)

fresh_tree() {
  local tree="$scratch/tree$1"
  rm -rf "$tree"
  mkdir -p "$tree"
  for entry in "${allowed[@]}"; do plant "$tree" "${entry%%|*}" "${entry#*|}"; done
  echo "$tree"
}

tree=$(fresh_tree clean)
if ! out=$(bash "$check" "$tree" 2>&1); then
  echo "FAIL: a tree of allowed includes and named options is refused:"
  echo "$out"
  failures=$((failures + 1))
fi

n=0
for entry in "${faults[@]}"; do
  IFS='|' read -r file line says <<<"$entry"
  n=$((n + 1))
  tree=$(fresh_tree "$n")
  plant "$tree" "$file" "$line"
  if out=$(bash "$check" "$tree" 2>&1); then
    echo "FAIL: passes with '$line' planted in $file"
    failures=$((failures + 1))
  elif ! grep -q "$says" <<<"$out" || ! grep -qF "$file:" <<<"$out"; then
    echo "FAIL: '$line' in $file is not reported as \"$says\" naming the file:"
    echo "$out"
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ] || exit 1
echo "every planted fault fails the check, naming its file; the allowed forms pass"
