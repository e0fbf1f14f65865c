#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# varnel-cli --stdin on many long paths: its peak memory (the maximum resident set size that
# /usr/bin/time -v reports) against the size of the input, for the given order and for
# --sort natural. Each path has 1,000 bytes: a 750-byte folder and a 250-byte name.
#   bench_cli_memory.sh [varnel-cli] [path count]     (defaults: build/bin/varnel-cli, 1000000)
# The input is written under $TMPDIR (or /tmp); build varnel-cli with CMAKE_BUILD_TYPE=Release.
set -euo pipefail

cli=${1:-build/bin/varnel-cli}
count=${2:-1000000}
[[ -x $cli ]] || { echo "no varnel-cli at $cli" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/bench_cli_memory.XXXXXX")
trap 'rm -rf "$work"' EXIT

awk -v count="$count" 'BEGIN {
  folder = "photos/"
  while (length(folder) < 749) folder = folder "trip-2023-summer-jeju/"
  folder = substr(folder, 1, 749) "/"
  pad = ""
  while (length(pad) < 234) pad = pad "sunset-over-the-sea-"
  pad = substr(pad, 1, 234)
  for (i = count; i >= 1; i--) printf "%sIMG_%07d_%s.jpg\n", folder, i, pad
}' >"$work/paths"
input=$(stat -c %s "$work/paths")

# Prints the peak memory of one run in MB and as a multiple of the input's size.
peak_of() {
  /usr/bin/time -v -o "$work/time" "$cli" --stdin "$@" --replace IMG_ photo_ <"$work/paths" \
    >/dev/null
  awk -v input="$input" '/Maximum resident set size/ {
    printf "%7.0f MB  %4.2f x the input", $NF / 1024, $NF * 1024 / input }' "$work/time"
}

echo "$count paths, $((input / 1000000)) MB of input"
echo "$(peak_of)  varnel-cli --stdin --replace IMG_ photo_"
echo "$(peak_of --sort natural)  varnel-cli --stdin --sort natural --replace IMG_ photo_"
