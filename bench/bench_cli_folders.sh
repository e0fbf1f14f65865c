#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# varnel-cli's preview over many small folders, each listed once by the check: folders of 20
# files, 19 of them given as rows, so that each folder also holds a name no row has. Prints the
# median wall time of three runs, varnel-cli's processor time in that run, its peak memory (the
# maximum resident set size that /usr/bin/time reports), and the load average. A per-folder
# cost of the check (a table, a block of names) shows here where one large folder hides it.
#   bench_cli_folders.sh [varnel-cli] [folder count]     (defaults: build/bin/varnel-cli, 2000)
# The folders are made under $TMPDIR (or /tmp); build varnel-cli with CMAKE_BUILD_TYPE=Release.
set -euo pipefail

cli=${1:-build/bin/varnel-cli}
folders=${2:-2000}
[[ -x $cli ]] || { echo "no varnel-cli at $cli" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/bench_cli_folders.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state
for ((n = 1; n <= folders; n++)); do
  mkdir "$work/trip-$n"
  (cd "$work/trip-$n" && touch photo-{01..20}.jpg)
done
find "$work" -name 'photo-[01]*.jpg' -print0 >"$work/paths"
rows=$(tr -cd '\0' <"$work/paths" | wc -c)

for run in 1 2 3; do
  /usr/bin/time -a -f '%e %U %S %M' -o "$work/usage" "$cli" --stdin -0 --replace photo pic \
    <"$work/paths" >/dev/null
done
sort -n "$work/usage" | sed -n 2p | awk -v rows="$rows" -v folders="$folders" \
  -v load="$(cut -d' ' -f1-3 /proc/loadavg)" '{
  printf "%d rows in %d folders: the varnel-cli preview %.3f s, %.2f s of processor time, ", \
    rows, folders, $1, $2 + $3
  printf "peak %.0f MB; load average %s\n", $4 * 1024 / 1e6, load
}'
