# Sourced by the second-reader checks: sets $python to a Python that has
# openpyxl (the system's python3-openpyxl, taken before any other Python on
# the path) and $folder to a temporary folder removed at exit.
python=""
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import openpyxl' >/dev/null 2>&1; then python=$candidate; break; fi
done
if [ -z "$python" ]; then
  echo "No Python with openpyxl found (install python3-openpyxl)" >&2
  exit 1
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
