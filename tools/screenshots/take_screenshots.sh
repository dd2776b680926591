#!/usr/bin/env bash
# take_screenshots.sh [build folder]: pictures of the program's main windows
# for the manuals and the README, run by hand (not in CI).
#
# The windows are opened by their test files (each run on its own in its
# folder's test program, as CTest runs it), which save a picture of
# each window they show when ZB_SCREENSHOT_DIR names a folder; here they run
# on a virtual X display of their own (Xvfb, 1280 x 1024) with the X11
# platform, so the pictures are drawn as a user's screen draws them. The
# chosen pictures are scaled down and written to docs/screenshots/ under
# plain names. Needs Xvfb and ImageMagick; builds the test programs it runs
# in the build folder (default build/asan) when they are missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/asan}
out=$root/docs/screenshots
width=560

# picture name | test program | its test file | picture the test saves [| platform]
# The graphs window draws its charts in three dimensions in a window of its
# own, which a picture of the window leaves empty: its picture is taken on
# the offscreen platform, where the chart is drawn flat in the window.
shots=(
  "setup|program_tests|setup_pages_layout_test|setup_page_setup.png"
  "results|zb_results_widgets_tests|frmsimout_test|results_window_viewing.png"
  "graphs|zb_results_widgets_tests|frmgraphs_test|graphs_secondary_axis.png|offscreen"
  "strategy_editor|zb_strategy_widgets_tests|play_strategy_editor_test|play_editor_counts_page.png"
  "index_generation|zb_index_widgets_tests|frm_ind_test|frmInd.png"
  "batch|zb_quillam_widgets_tests|frm_quillam_test|batch_sim_page.png"
  "batch_viewer|zb_quillam_widgets_tests|frm_quillamb_test|frmQuillamb_results.png"
  "calculator|zb_tools_widgets_tests|chart_window_test|calculators_answer.png"
  "chart|zb_tools_widgets_tests|chart_window_test|chart_ten_curves.png"
  "spreadsheet|zb_tools_widgets_tests|spreadsheet_window_test|spreadsheet_two_workbooks.png"
  "shuffle_designer|zb_shuffle_widgets_tests|frmstrip_test|shuffle_fine_tuning.png"
)

for tool in Xvfb convert; do
  command -v "$tool" >/dev/null || { echo "take_screenshots: $tool is not installed" >&2; exit 1; }
done

# Each test file runs once, in its folder's test program.
programs=()
runs=()
offscreen=()
for shot in "${shots[@]}"; do
  IFS="|" read -r _ program file _ platform <<<"$shot"
  [[ " ${programs[*]} " == *" $program "* ]] || programs+=("$program")
  [[ " ${runs[*]} " == *" $program:$file "* ]] || runs+=("$program:$file")
  [[ "${platform:-}" != offscreen ]] || offscreen+=("$program:$file")
done
cmake --build "$build" -j3 --target "${programs[@]}"

# A display of our own, whatever else runs on the machine.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp &
xvfb=$!
pictures=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$pictures"' EXIT
sleep 1

for run in "${runs[@]}"; do
  program=${run%%:*}
  file=${run#*:}
  binary=$(find "$build" -type f -name "$program" -perm -u+x | head -n 1)
  [[ -n "$binary" ]] || { echo "take_screenshots: $program was not built" >&2; exit 1; }
  echo "== $program, $file"
  qpa=xcb
  [[ " ${offscreen[*]} " != *" $run "* ]] || qpa=offscreen
  (cd "$pictures" && DISPLAY=$display QT_QPA_PLATFORM=$qpa ZB_SCREENSHOT_DIR=$pictures \
     ASAN_OPTIONS=detect_leaks=0 "$binary" --test_file="$file" --gtest_brief=1 >/dev/null) ||
    echo "take_screenshots: $file reported failures; its pictures are used as saved" >&2
done

mkdir -p "$out"
for shot in "${shots[@]}"; do
  IFS="|" read -r name _ _ saved _ <<<"$shot"
  if [[ ! -f "$pictures/$saved" ]]; then
    echo "take_screenshots: no picture $saved for $name" >&2
    continue
  fi
  # Scaled to the width of a manual's page, in a palette of colours, which
  # keeps each picture to a few tens of kilobytes.
  convert "$pictures/$saved" -resize "${width}x>" -strip -colors 96 "PNG8:$out/$name.png"
  echo "$name.png <- $saved ($(du -k "$out/$name.png" | cut -f1) KB)"
done
