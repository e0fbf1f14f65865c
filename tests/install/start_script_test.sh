#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/start hands the window the paths as the user typed them, relative to the folder the
# user ran it from, not to the repository it builds in. Runs a copy of the script in a scratch
# repository whose installer, cmake and window are stand-ins that only say where they ran.
#   start_script_test.sh <scripts/start> <scratch>
set -euo pipefail
start=$1
scratch=$2
rm -rf "$scratch"
repo=$scratch/repo
mkdir -p "$repo/scripts" "$repo/build/bin" "$scratch/bin" "$scratch/photos"
cp "$start" "$repo/scripts/start"
printf '#!/bin/sh\nexit 0\n' >"$repo/scripts/install-deps"
printf '#!/bin/sh\nexit 0\n' >"$scratch/bin/cmake"
cat >"$repo/build/bin/varnel" <<'WINDOW'
#!/usr/bin/env bash
for path in "$@"; do [[ -e $path ]] && echo "found $path" || echo "missing $path"; done
WINDOW
chmod +x "$repo/scripts/"* "$scratch/bin/cmake" "$repo/build/bin/varnel"
echo photo >"$scratch/photos/IMG_0001.JPG"
# A file of that name in the repository must not be taken for the user's.
echo other >"$repo/IMG_0002.JPG"

got=$(cd "$scratch/photos" && PATH="$scratch/bin:$PATH" ../repo/scripts/start IMG_0001.JPG IMG_0002.JPG)
want=$'found IMG_0001.JPG\nmissing IMG_0002.JPG'
[[ $got == "$want" ]] || { printf 'window was given:\n%s\nwanted:\n%s\n' "$got" "$want"; exit 1; }
