#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# varnel-cli against Debian's perl rename: the same substitution on the same number of files in
# one folder, each in a fresh copy of the folder, timed from the file search to the last rename.
#   bench_cli.sh [varnel-cli] [file count]     (defaults: build/bin/varnel-cli, 100000)
# The folder is made under $TMPDIR (or /tmp); build varnel-cli with CMAKE_BUILD_TYPE=Release.
set -euo pipefail

cli=${1:-build/bin/varnel-cli}
count=${2:-100000}
perl_rename=$(command -v file-rename || command -v rename || true)
[[ -x $cli ]] || { echo "no varnel-cli at $cli" >&2; exit 2; }
[[ -n $perl_rename ]] || { echo "Debian's rename is missing: apt-get install rename" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/bench_cli.XXXXXX")
trap 'rm -rf "$work"' EXIT

make_folder() {
  mkdir "$1"
  (cd "$1" && seq -f 'IMG_%06g.jpg' 1 "$count" | xargs touch)
}

# Runs the command line in $1 with $dir set, prints its time in seconds and checks the result.
time_renames() {
  local dir=$2 start end
  sync
  start=$(date +%s%N)
  dir=$dir bash -c "$1"
  end=$(date +%s%N)
  local renamed left
  renamed=$(find "$dir" -name 'photo_*' | wc -l)
  left=$(find "$dir" -name 'IMG_*' | wc -l)
  if ((renamed != count || left != 0)); then
    echo "wrong result: $renamed renamed, $left left" >&2
    exit 1
  fi
  awk -v ns=$((end - start)) 'BEGIN { printf "%8.3f s", ns / 1e9 }'
}

varnel_line='find "$dir" -name "IMG_*" -print0 | '"'$cli'"' --stdin -0 --replace IMG_ photo_ --apply >/dev/null'
perl_line='find "$dir" -name "IMG_*" -print0 | xargs -0 '"'$perl_rename'"' "s/IMG_/photo_/"'

make_folder "$work/varnel"
make_folder "$work/perl"
echo "$count files in one folder, IMG_ -> photo_ ($(df --output=fstype "$work" | tail -1) in $work)"
varnel_time=$(time_renames "$varnel_line" "$work/varnel")
perl_time=$(time_renames "$perl_line" "$work/perl")
echo "$varnel_time  varnel-cli --stdin -0 --replace IMG_ photo_ --apply"
echo "$perl_time  xargs -0 $(basename "$perl_rename") s/IMG_/photo_/"
