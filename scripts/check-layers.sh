#!/usr/bin/env bash
# Fails when the layers' rules are broken:
# - a folder includes a folder (or a header) of the project that the folder
#   table of CODING.md ("may use") does not let it use, folder by folder;
#   a header a folder keeps to its own files is included by another; the
#   table and the rules here do not name the same folders (this checkout);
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
#   job is made by the run launcher with a copy of its inputs and started by
#   it (run_launcher.*, and its doors in app/run/qt, which is no window),
#   which asks the results and index ports to show a job's window by its id;
#   no port or window is left out by name. Tests start jobs as they need.
# - a job is adopted outside the job owner's one door (app/ or common/ calls
#   adopt( outside common/run/job_owner.*): JobOwner::launch names what the
#   job holds and refuses a second holder. Tests adopt stand-ins as they need;
# - the program reads or writes the settings' old sequence fields
#   (MultiSimRunNumber, BatchPosition, BatchStarted, BatchName in app/, but
#   for the start-up's repair of a damaged record): a multi-sim series and a
#   batch list are jobs that hold their own copy and position.
# - a launch path writes the user's configuration (app/run, app/index/logic
#   and app/quillam/logic set the open configuration's name, replace the
#   set-up in memory, or save a set-up pair under a name that is not one of
#   the runs' own files, named by constants; the run launcher's jobs and the
#   logic below them edit the set-up in memory): a run plays its own copy of
#   the pair it is launched from.
# - a launch path loads the program's strategy tables (app/run, app/index/logic
#   and app/quillam/logic call loadStrategyTables): the load writes the
#   user's settings (the decks and index range it settles on), and a run
#   reads its strategies from its own copy of their files.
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

# --- every folder includes only what the folder table of CODING.md lets it use
# Each rule: a folder, the includes of the project it may make (patterns;
# its own files always), and what its qt/ side may include besides (the
# folder's own and its list). A plain folder's qt/ is Qt; the rest is checked
# without its qt/ and without its tests. Run on this checkout, the table's
# folders and these rules are compared both ways, and every folder of common/
# must have its rule.
table_rules=(
  "engine|common/records/* common/shuffle/*"
  "common/records|"
  "common/shuffle|common/records/*"
  "common/results|common/records/*"
  "common/format|"
  "common/sheet|common/records/* common/format/*"
  "common/grid|common/format/*|common/ask/*"
  "common/report|common/records/* common/format/*"
  "common/toolbands|"
  "common/ask||common/help/* common/services/*"
  "common/help|"
  "common/chart|common/format/*"
  "common/archive|common/records/* common/results/*"
  "common/run|common/records/* common/results/* engine/class/* engine/builds/* common/services/change_signal.h"
  "common/index_stage|common/records/*"
  "common/services|common/records/* common/shuffle/* common/archive/*|common/ask/*"
  "common/risk|common/services/program_services.h"
  "common/index_db|"
  "common/testing|common/records/* common/run/*"
  "worker|common/* platform/* engine/class/* engine/builds/*"
  "app/context|common/*"
)
# The headers a folder keeps to its own files: "header|the files that may
# include it".
private_headers=(
  "common/sheet/formula_eval_parts.h|common/sheet/formula*"
)
# What still breaks a private header while its folder is being reworked;
# it is said, and fails nothing. Empty once the rework is in.
private_pending=()
# Whether include `inc` matches one of the patterns that follow.
matches_any() {
  local inc=$1 pattern
  shift
  for pattern in "$@"; do
    # shellcheck disable=SC2053  # a pattern, matched as a glob
    [[ $inc == $pattern ]] && return 0
  done
  return 1
}
# The project's includes of `dir` (its qt/ left out unless `withqt`) that
# match none of the patterns, nor any of `deny` when it is set, as grep
# lines.
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
table_hits=""
check_includes() {
  local dir=$1 withqt=$2 deny=$3
  shift 3
  [ -d "$dir" ] || return 0
  local opts=(--exclude-dir='*tests')
  [ "$withqt" = yes ] || opts+=(--exclude-dir=qt)
  local hit file inc
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    file=${hit%%:*}
    [[ ${hit#*:*:} =~ $include_re ]] || continue
    inc=${BASH_REMATCH[1]}
    case "$inc" in app/* | common/* | engine/* | platform/* | worker/* | tools/* | bench/*) ;; *) continue ;; esac
    # A file's own folder, and the folder's qt/ from the qt/ side.
    if [[ $inc == "$dir"/* && ( -z "$deny" || ! $inc =~ $deny ) ]]; then continue; fi
    if [ -n "$deny" ] && [[ $inc =~ $deny ]]; then
      table_hits+="$hit"$'\n'
      continue
    fi
    matches_any "$inc" "$@" || table_hits+="$hit"$'\n'
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${sources[@]}" "${opts[@]}" "$dir" \
             2>/dev/null || true)
}
for rule in "${table_rules[@]}"; do
  IFS='|' read -r folder uses qtuses <<<"$rule"
  read -ra use_list <<<"$uses"
  read -ra qt_list <<<"$qtuses"
  check_includes "$folder" no "" "${use_list[@]}"
  [ -d "$folder/qt" ] && check_includes "$folder/qt" yes "" "$folder/*" "${use_list[@]}" "${qt_list[@]}"
done
# An area's plain C++ (logic, and the Quillam viewer's analysis and viewer):
# the ground below (common/, platform/), the engine's interface and build support, any area's
# logic and its own plain folders, the context's plain headers; nothing of
# a qt/ side, a model, a window or the program. Its models: the area's
# logic and the ground below, no window and no qt/ side. The run area's qt/
# side: the context, the areas' logic and the ground below.
qt_side='(^|/)qt/|/(models|widgets)/|^app/main/'
for d in app/*/; do
  area=${d%/}
  area=${area##*/}
  [ "$area" = main ] && continue
  for kind in logic analysis viewer; do
    check_includes "app/$area/$kind" no "$qt_side" 'common/*' 'platform/*' 'engine/class/*' 'engine/builds/*' 'app/*/logic/*' \
      "app/$area/analysis/*" "app/$area/viewer/*" 'app/context/*'
  done
  check_includes "app/$area/models" no '(^|/)qt/|/widgets/|^app/main/' 'common/*' "app/$area/logic/*" \
    "app/$area/analysis/*" "app/$area/viewer/*"
  check_includes "app/$area/qt" yes '/(models|widgets)/|^app/main/' 'common/*' 'app/context/*' 'app/*/logic/*'
done
# The context's headers an area's plain C++ includes hold no Qt.
while IFS= read -r hit; do
  [ -n "$hit" ] || continue
  [[ ${hit#*:*:} =~ $include_re ]] || continue
  header=${BASH_REMATCH[1]}
  if [ -f "$header" ] && grep -qE '#[[:space:]]*include[[:space:]]*[<"]Q' "$header"; then
    table_hits+="$hit"$'\n'
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"app/context/' "${sources[@]}" --exclude-dir='*tests' \
           app/*/logic app/*/analysis app/*/viewer 2>/dev/null || true)
# A folder's private headers, included by the files they belong to only.
pending_said=""
for entry in "${private_headers[@]}"; do
  header=${entry%%|*}
  owners=${entry#*|}
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    file=${hit%%:*}
    # shellcheck disable=SC2053
    [[ $file == $owners ]] && continue
    [[ $file == "$header" ]] && continue
    case " ${private_pending[*]} " in
      *" $file|$header "*) pending_said+="$hit"$'\n'; continue ;;
    esac
    table_hits+="$hit"$'\n'
  done < <(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$header\"" "${sources[@]}" --exclude-dir='*tests' \
             app common engine platform worker 2>/dev/null || true)
done
if [ -n "$table_hits" ]; then
  echo "These lines include what the folder table of CODING.md does not let their folder use; change the include, or the table and this script's rule with it:"
  printf '%s' "$table_hits"
  failed=1
else
  echo "every folder includes what the folder table lets it use"
fi
if [ -n "$pending_said" ]; then
  echo "Still pending (a private header included outside its files while its folder is reworked):"
  printf '%s' "$pending_said"
fi
# The table and the rules name the same folders (on this checkout only).
if [ -z "${1:-}" ] && [ -f CODING.md ]; then
  ruled=" engine common/records platform worker tools bench app/<area>/logic app/<area>/models app/<area>/widgets app/run/qt "
  for rule in "${table_rules[@]}"; do ruled+="${rule%%|*} "; done
  unruled=""
  while IFS= read -r folder; do
    folder=${folder%/}
    case "$ruled" in *" $folder "*) ;; *) unruled+="  $folder (in the table, no rule here)"$'\n' ;; esac
  done < <(sed -nE 's/^\| `([^`]+)` \|.*/\1/p' CODING.md)
  tabled=" $(sed -nE 's/^\| `([^`]+)` \|.*/\1/p' CODING.md | sed 's#/$##' | tr '\n' ' ') "
  for d in common/*/; do
    folder=${d%/}
    case "$tabled" in *" $folder "*) ;; *) unruled+="  $folder (a folder of common/ the table does not name)"$'\n' ;; esac
  done
  for rule in "${table_rules[@]}"; do
    folder=${rule%%|*}
    case "$tabled" in *" $folder "*) ;; *) unruled+="  $folder (a rule here the table does not name)"$'\n' ;; esac
  done
  if [ -n "$unruled" ]; then
    echo "The folder table of CODING.md and this script's rules do not name the same folders:"
    printf '%s' "$unruled"
    failed=1
  else
    echo "the folder table and the layer rules name the same folders"
  fi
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
            "${sources[@]}" --exclude-dir=tests --exclude='run_launcher.*' "$d" 2>/dev/null || true)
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

# --- no launch writes the user's configuration, nor loads the program's
# strategy tables (which writes the user's settings)
hits=""
loads=""
for d in app/run app/index/logic app/quillam/logic; do
  [ -d "$d" ] || continue
  found=$(grep -rnE '(^|[^A-Za-z_])CurrentSetupName[[:space:]]*=[^=]|(^|[^A-Za-z_])setup\.replace\(|(^|[^A-Za-z_])(saveSetupPair|writeSimSetupFile)\([^,]*,[[:space:]]*[^k[:space:]]' \
            "${sources[@]}" --exclude-dir=tests --exclude-dir=worker_tests "$d" 2>/dev/null || true)
  [ -n "$found" ] && hits+="$found"$'\n'
  found=$(grep -rnE '(^|[^A-Za-z_])loadStrategyTables\(' "${sources[@]}" --exclude-dir=tests \
            --exclude-dir=worker_tests "$d" 2>/dev/null || true)
  [ -n "$found" ] && loads+="$found"$'\n'
done
# Nor does a job edit the set-up in memory: the run launcher's jobs and the
# logic below them play their own copies (the set-up window's dialogs edit it
# for the user).
edits=()
for p in app/run/logic app/run/qt app/run/widgets/run_launcher.cpp app/index/logic app/quillam/logic; do
  [ -e "$p" ] && edits+=("$p")
done
if [ "${#edits[@]}" -gt 0 ]; then
  found=$(grep -rnE '(^|[^A-Za-z_])setup\.edit\(' "${sources[@]}" --exclude-dir=tests --exclude-dir=worker_tests \
            "${edits[@]}" 2>/dev/null || true)
  [ -n "$found" ] && hits+="$found"$'\n'
fi
if [ -n "$hits" ]; then
  echo "These launch paths write the user's configuration (its name, the set-up in memory, its files); a run plays its own copy:"
  printf '%s' "$hits"
  failed=1
else
  echo "no launch writes the user's configuration"
fi
if [ -n "$loads" ]; then
  echo "These launch paths load the program's strategy tables, which writes the user's settings; a run reads its own copy of its strategies:"
  printf '%s' "$loads"
  failed=1
else
  echo "no launch loads the program's strategy tables"
fi

[ "$failed" -eq 0 ] || exit 1
# Every numbered step in the tree is named (also its own CTest check).
if [ -z "${1:-}" ]; then bash "$root/scripts/check-steps.sh"; fi
