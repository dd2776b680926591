#!/usr/bin/env bash
# Fails when the layers' rules are broken:
# - a plain C++ layer (the engine, the records, the results block, the
#   program services, the archive, the number formats, the window kit's plain
#   descriptions — grid, tool bands, chart, the ask service —, the report
#   document, the run driver and index stage tables the worker shares, the
#   worker, or an area's logic) includes a Qt header. A plain
#   folder's qt/ subfolder is its Qt side and is not checked;
# - the floors below the program (common/, engine/, platform/, worker/)
#   include anything of app/;
# - the context (app/context, the ground every area stands on) includes
#   anything of an area: what it holds lives in common/ or in app/context;
# - an area's code includes another area's widgets/ (a window reaches another
#   area's windows through that area's port; a test that walks a user's path
#   through the real windows of two areas may include both);
# - an option cell is read or set by a bare number (GetOptionFlag(23)): every
#   option has its OptionFlag name, a cell read by its place in a list of
#   boxes is read through a named variable. The settings record's own tests,
#   which check the cells' numbering itself, are left out;
# - a shared run flag comes back (SimRunning, RunAborted, BatchRepeatsLeft,
#   anywhere, tests too): whether a run is under way and how a job ended are
#   asked of the job owner, what a batch has left is its runs' own;
# - the abort box (Message2) is made outside the one way to ask: "Abort?" is
#   asked by AskUser::askAbort, which the recording fake hears (its Qt side,
#   common/ask/qt, and the box's own home, common/services/qt, make it);
# - a pass of the event loop (processEvents) is run in app/ or common/: a
#   handler, a message or a wait that runs the event loop itself is
#   re-entered by the events waiting behind it (a second click, a tick of a
#   run, the closing of its own window). Long work is a step of a run job,
#   and a window is repainted when its handler returns. Tests drive the event
#   loop as they need.
# - a window ticks or polls a job (app/*/widgets): the job owner beside the
#   run controller ticks every job; a window listens and asks the owner to
#   start or stop. Tests tick jobs as they need;
# - a job includes a window: an area's logic (where the jobs live) includes
#   a widgets/ header of any area;
# - a window archives a run (app/*/widgets calls ArchiveSim or
#   archiveIndexReport): a run's job archives it at its end, however it ends,
#   and its window shows where the archive put it. Tests archive as they need.
# - a window makes, adopts or starts a job (app/*/widgets calls makeSession,
#   launchSession, adopt or launch, or starts a job as a step of the owner): a
#   job is made by its launcher with a copy of its inputs and started by it
#   (the run launcher, run_launcher.*, which asks the results and index ports
#   to show a job's window by its id; the batch window's port,
#   quillam_windows.cpp; index_windows.cpp keeps the index step's launch by
#   hand that the index windows' tests use). Tests start jobs as they need.
# - a job is adopted outside the job owner's one door (app/ or common/ calls
#   adopt( outside common/run/job_owner.*): JobOwner::launch names what the
#   job holds and refuses a second holder. Tests adopt stand-ins as they need;
# - the program reads or writes the settings' old sequence fields
#   (MultiSimRunNumber, BatchPosition, BatchStarted, BatchName in app/, but
#   for the start-up's repair of a damaged record): a multi-sim series and a
#   batch list are jobs that hold their own copy and position.
# - a launch path writes the user's configuration (app/run and app/index/logic
#   set the open configuration's name, replace the set-up in memory, or save
#   a set-up pair under a name that is not one of the runs' own files, named
#   by constants): a run plays its own copy of the pair it is launched from.
#   (worker_job.cpp still names the batch window's set-up to its workers in
#   the settings.)
# Then, on this checkout, runs check-steps.sh: every numbered step in the
# tree is named.
#
# Usage: check-layers.sh [tree]; without a tree it checks this checkout.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree=${1:-$root}
cd "$tree"
failed=0
sources=(--include='*.h' --include='*.cpp' --include='*.inc')

# --- no Qt in the plain layers
folders=(engine common/records common/shuffle common/results common/services common/archive common/format common/grid
         common/toolbands common/chart common/risk common/ask common/report common/index_db common/sheet common/run
         common/index_stage worker)
for d in app/*/logic; do [ -d "$d" ] && folders+=("$d"); done
# An area's calculating core (the Quillam viewer's analysis) and what the
# viewer decides over it are plain C++ too.
for d in app/*/analysis app/*/viewer; do [ -d "$d" ] && folders+=("$d"); done
hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"]Q' "${sources[@]}" --exclude-dir=qt \
         "${folders[@]}" 2>/dev/null || true)
if [ -n "$hits" ]; then
  echo "These plain C++ files include Qt; move the Qt part into a qt/ library or an area's models or widgets:"
  echo "$hits"
  failed=1
else
  echo "no Qt in ${folders[*]}"
fi

# --- nothing below the program includes the program
# What the worker shares with the program (the run driver and run control,
# the worker protocol, the index stage tables) lives in common/; the tests
# that drive the worker through the program's worker master are the program's
# (app/run/logic/worker_tests). Every include of app/ from these floors fails.
hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*"app/' "${sources[@]}" common engine platform worker 2>/dev/null || true)
if [ -n "$hits" ]; then
  echo "These files below the program include app/; move what they need down into common/ (or behind a port):"
  echo "$hits"
  failed=1
else
  echo "nothing in common, engine, platform or worker includes app/"
fi

# --- the context stands on no area
hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*"app/' "${sources[@]}" app/context 2>/dev/null \
         | grep -vE '#[[:space:]]*include[[:space:]]*"app/context/' || true)
if [ -n "$hits" ]; then
  echo "These files of the context include an area; move what the context holds down into common/:"
  echo "$hits"
  failed=1
else
  echo "the context includes no area"
fi

# --- no area includes another area's windows
hits=""
for d in app/*/; do
  area=${d%/}
  area=${area##*/}
  [ "$area" = main ] && continue  # the program builds every area's windows
  found=$(grep -rnE '#[[:space:]]*include[[:space:]]*"app/[a-z_]+/widgets/' "${sources[@]}" --exclude-dir=tests "$d" \
            2>/dev/null | grep -vE "#[[:space:]]*include[[:space:]]*\"app/$area/widgets/" || true)
  [ -n "$found" ] && hits+="$found"$'\n'
done
if [ -n "$hits" ]; then
  echo "These files include another area's widgets; reach that area's windows through its port in window_ports.h:"
  printf '%s' "$hits"
  failed=1
else
  echo "no area includes another area's widgets"
fi

# --- every option by its name
hits=$(grep -rnE '\b[GS]etOptionFlag\([[:space:]]*[-+]?[0-9]' "${sources[@]}" app common engine platform worker tools \
         2>/dev/null | grep -v '^common/records/tests/' || true)
if [ -n "$hits" ]; then
  echo "These lines read or set an option by a bare number; name it in OptionFlag (common/records/settings_record.h):"
  echo "$hits"
  failed=1
else
  echo "every option is read and set by its name"
fi

# --- no shared run flag: a run's state is asked of the job owner
hits=$(grep -rnE '\b(SimRunning|RunAborted|BatchRepeatsLeft)\b' "${sources[@]}" \
         app common engine platform worker 2>/dev/null || true)
if [ -n "$hits" ]; then
  echo "These lines use a shared run flag; ask the job owner (ctx.jobs(): running, outcome) or the run:"
  echo "$hits"
  failed=1
else
  echo "no shared run flag: runs are asked of the job owner"
fi

# --- "Abort?" is asked one way, through the ask service
hits=$(grep -rnE '\b(Message2[[:space:]]*[({]|new[[:space:]]+Message2\b|AskAbortCurrentSim)' "${sources[@]}" \
         app common 2>/dev/null | grep -vE '^common/(ask/qt|services/qt)/' | grep -v '/tests/' || true)
if [ -n "$hits" ]; then
  echo "These lines make the abort box themselves; ask ctx.ask().askAbort(text, closer):"
  echo "$hits"
  failed=1
else
  echo "\"Abort?\" is asked one way, through the ask service"
fi

# --- no pass of the event loop in the program
hits=$(grep -rnE '\bprocessEvents\b' "${sources[@]}" --exclude-dir=tests app common 2>/dev/null || true)
if [ -n "$hits" ]; then
  echo "These lines run a pass of the event loop; let the handler return (long work is a step of a run job):"
  echo "$hits"
  failed=1
else
  echo "no pass of the event loop in app or common"
fi

# --- no window ticks a job
hits=""
for d in app/*/widgets; do
  [ -d "$d" ] || continue
  found=$(grep -rnE '(->|\.)(tick|poll)\(\)' "${sources[@]}" --exclude-dir=tests "$d" 2>/dev/null || true)
  [ -n "$found" ] && hits+="$found"$'\n'
done
if [ -n "$hits" ]; then
  echo "These windows tick a job; the job owner (common/run/job_owner.h) ticks every job, a window listens:"
  printf '%s' "$hits"
  failed=1
else
  echo "no window ticks a job"
fi

# --- no job includes a window
hits=""
for d in app/*/logic; do
  [ -d "$d" ] || continue
  found=$(grep -rnE '#[[:space:]]*include[[:space:]]*"app/[a-z_]+/widgets/' "${sources[@]}" --exclude-dir=tests "$d" \
            2>/dev/null || true)
  [ -n "$found" ] && hits+="$found"$'\n'
done
if [ -n "$hits" ]; then
  echo "These jobs or logic include a window; a job tells its listener, a window listens:"
  printf '%s' "$hits"
  failed=1
else
  echo "no job includes a window"
fi

# --- no window archives a run
hits=""
for d in app/*/widgets; do
  [ -d "$d" ] || continue
  found=$(grep -rnE '(^|[^A-Za-z_])(ArchiveSim|archiveIndexReport)\(' "${sources[@]}" --exclude-dir=tests "$d" \
            2>/dev/null || true)
  [ -n "$found" ] && hits+="$found"$'\n'
done
if [ -n "$hits" ]; then
  echo "These windows archive a run; the run's job archives it at its end, a window shows where it went:"
  printf '%s' "$hits"
  failed=1
else
  echo "no window archives a run"
fi

# --- no window makes, adopts or starts a job
hits=""
for d in app/*/widgets; do
  [ -d "$d" ] || continue
  found=$(grep -rnE '(^|[^A-Za-z_])(makeSession|launchSession)\(|(->|\.)(adopt|launch)\(|(->|\.)step\(.*(->|\.)start\(' \
            "${sources[@]}" --exclude-dir=tests --exclude='index_windows.cpp' --exclude='quillam_windows.cpp' --exclude='*_windows.h' \
            --exclude='run_launcher.*' "$d" 2>/dev/null || true)
  [ -n "$found" ] && hits+="$found"$'\n'
done
if [ -n "$hits" ]; then
  echo "These windows make, adopt or start a job; its launcher makes and starts it, the window is given its id:"
  printf '%s' "$hits"
  failed=1
else
  echo "no window makes, adopts or starts a job"
fi

# --- every job is made through the owner's one door
hits=$(grep -rnE '(->|\.)adopt\(' "${sources[@]}" --exclude-dir=tests --exclude='job_owner.*' app common \
         2>/dev/null || true)
if [ -n "$hits" ]; then
  echo "These lines adopt a job past the owner's door; JobOwner::launch names what it holds and refuses a second holder:"
  echo "$hits"
  failed=1
else
  echo "every job is made through the owner's one door"
fi

# --- no sequence relayed through the settings
hits=$(grep -rnE '\b(MultiSimRunNumber|BatchPosition|BatchStarted|BatchName)\b' "${sources[@]}" --exclude-dir=tests \
         --exclude='settings_at_start.cpp' app 2>/dev/null || true)
if [ -n "$hits" ]; then
  echo "These lines relay a multi-sim series or a batch list through the settings; the sequence's job holds its place:"
  echo "$hits"
  failed=1
else
  echo "no sequence is relayed through the settings"
fi

# --- no launch writes the user's configuration
hits=""
for d in app/run app/index/logic; do
  [ -d "$d" ] || continue
  found=$(grep -rnE '(^|[^A-Za-z_])CurrentSetupName[[:space:]]*=[^=]|(^|[^A-Za-z_])setup\.replace\(|(^|[^A-Za-z_])(saveSetupPair|writeSimSetupFile)\([^,]*,[[:space:]]*[^k[:space:]]' \
            "${sources[@]}" --exclude-dir=tests --exclude-dir=worker_tests --exclude='worker_job.cpp' "$d" 2>/dev/null || true)
  [ -n "$found" ] && hits+="$found"$'\n'
done
if [ -n "$hits" ]; then
  echo "These launch paths write the user's configuration (its name, the set-up in memory, its files); a run plays its own copy:"
  printf '%s' "$hits"
  failed=1
else
  echo "no launch writes the user's configuration"
fi

[ "$failed" -eq 0 ] || exit 1
# Every numbered step in the tree is named (also its own CTest check).
if [ -z "${1:-}" ]; then bash "$root/scripts/check-steps.sh"; fi
