#!/usr/bin/env bash
# End-to-end runs on a machine where every Wine process ends seconds after its work, as on a busy one: the RTF
# export run (which gives its prefix a drive before its program starts) and the recent-files run (which starts its
# program twice). A step that takes a process still there for one still at work (a desktop on its way out) waits for
# windows that never come.
# Usage: tests/tools/e2e_slow_process_ends.sh Quillverse.exe OUTPUT-FOLDER
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="$(realpath "$1")"
out="$(realpath -m "$2")/slow-process-ends"

# The runs get a program folder of their own, and so a Wine prefix of their own: the same runs go on beside them at
# the normal speed.
rm -rf "$out/slow"
mkdir -p "$out/bin" "$out/slow"
cp "$program" "$out/bin/"
# Every wine command, tools/wine-run's too, ends three seconds after its Windows process.
cat >"$out/slow/wine" <<SLOW
#!/bin/sh
status=0
"$(command -v wine)" "\$@" || status=\$?
sleep 3
exit "\$status"
SLOW
chmod +x "$out/slow/wine"

failed=0
for run in rtf_export recent_files; do
    status=0
    PATH="$out/slow:$PATH" "$root/tests/e2e/$run.sh" "$out/bin/Quillverse.exe" "$out" || status=$?
    [ "$status" -ne 77 ] || exit 77
    [ "$status" -eq 0 ] || failed=1
done
exit "$failed"
