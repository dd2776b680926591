# Sourced by the test scripts: `phase NAME command...` runs a command and
# notes its wall time and the processor time of the processes it ran;
# `phase_summary` prints them as a table. A failing command still has its
# time noted, and its status is passed on.
_phase_names=()
_phase_walls=()
_phase_cpus=()

# Processor seconds (user + system) of every finished child of this shell,
# read from the kernel's account of this shell ($$ is this shell, even inside
# a command substitution).
_phase_children_cpu() {
  awk -v tick="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.1f", ($14 + $15) / tick }' "/proc/$$/stat"
}

phase() {
  local name=$1
  shift
  local start=$EPOCHREALTIME cpu0 status=0
  cpu0=$(_phase_children_cpu)
  "$@" || status=$?
  local wall cpu1
  cpu1=$(_phase_children_cpu)
  wall=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
  _phase_names+=("$name")
  _phase_walls+=("$wall")
  _phase_cpus+=("$(awk -v a="$cpu0" -v b="$cpu1" 'BEGIN { printf "%.1f", b - a }')")
  if [ "$status" -ne 0 ]; then
    phase_summary
    return "$status"
  fi
}

phase_summary() {
  local i
  echo "== time of each phase (seconds; processor time is that of all processes the phase ran)"
  printf '%-22s %10s %12s\n' "phase" "wall" "processor"
  for i in "${!_phase_names[@]}"; do
    printf '%-22s %10s %12s\n' "${_phase_names[$i]}" "${_phase_walls[$i]}" "${_phase_cpus[$i]}"
  done
}
