#!/usr/bin/env bash
# The end-to-end runs' steps around Wine on a machine where every Wine process ends seconds after its work, as on a
# busy one: the program starts on the desktop the run starts, is closed, and starts again, each time showing its
# main window with the keyboard. A step that takes a process still there for one still at work (a desktop on its
# way out) waits for windows that never come.
# Usage: tests/tools/e2e_slow_process_ends.sh Quillverse.exe OUTPUT-FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
e2e_init slow_process_ends "$@"

# Every wine command from here on, tools/wine-run's too, ends three seconds after its Windows process.
mkdir -p "$e2e_work/slow" "$e2e_work/program"
cat >"$e2e_work/slow/wine" <<SLOW
#!/bin/sh
status=0
"$(command -v wine)" "\$@" || status=\$?
sleep 3
exit "\$status"
SLOW
chmod +x "$e2e_work/slow/wine"
export PATH="$e2e_work/slow:$PATH"

cp "$e2e_program" "$e2e_work/program/"
for _ in 1 2; do
    e2e_start "$e2e_work/program/Quillverse.exe"
    e2e_close
done
echo "slow_process_ends: passed"
