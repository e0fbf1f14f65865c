#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# varnel-cli's preview against find listing the same files: files with 30-byte names in one
# folder, the time of `find -print0 | varnel-cli --stdin -0 --replace photo pic` and of
# `find -print0` alone (the median of three runs each), their ratio, varnel-cli's own processor
# time (user and system, median) and peak memory (the maximum resident set size that
# /usr/bin/time reports), and the load average, since other work on the machine stretches the
# wall times.
#   bench_cli_preview.sh [varnel-cli] [file count]     (defaults: build/bin/varnel-cli, 100000)
# The folder is made under $TMPDIR (or /tmp); build varnel-cli with CMAKE_BUILD_TYPE=Release.
set -euo pipefail

cli=${1:-build/bin/varnel-cli}
count=${2:-100000}
[[ -x $cli ]] || { echo "no varnel-cli at $cli" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/bench_cli_preview.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state
mkdir "$work/photos"
(cd "$work/photos" && seq -f 'holiday-2024-photo-%07g.jpg' 1 "$count" | xargs touch)

# The median wall time of three runs of the command line in $1, in milliseconds.
median_ms() {
  local run start end
  for run in 1 2 3; do
    start=$(date +%s%N)
    bash -c "$1"
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
  done | sort -n | sed -n 2p
}

find_line="find '$work/photos' -print0 >/dev/null"
preview_line="find '$work/photos' -print0 | /usr/bin/time -a -f '%M %U %S' -o '$work/usage' '$cli' \
--stdin -0 --replace photo pic >/dev/null"

bash -c "$find_line"  # the folder into the cache for both
find_ms=$(median_ms "$find_line")
preview_ms=$(median_ms "$preview_line")
# The median run's processor time and the highest peak, from the three runs' lines.
read -r kb cpu < <(awk '/^[0-9]+ [0-9.]+ [0-9.]+$/ { print $1, $2 + $3 }' "$work/usage" |
  sort -n -k2 | awk '{ cpu[NR] = $2; if ($1 > kb) kb = $1 } END { print kb, cpu[2] }')
awk -v count="$count" -v f="$find_ms" -v p="$preview_ms" -v kb="$kb" -v cpu="$cpu" \
  -v load="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
  printf "%d files: find -print0 %.3f s; with the varnel-cli preview %.3f s, %.2f x find; ", \
    count, f / 1000, p / 1000, p / f
  printf "varnel-cli %.2f s of processor time, peak %.0f MB; load average %s\n", \
    cpu, kb * 1024 / 1e6, load
}'
