#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when two static libraries define one symbol of external linkage: linked into one program,
# the linker keeps whichever it meets first and says nothing.
#   one_definition_test.sh LIBRARY LIBRARY
set -euo pipefail
defined() {
  # Code, data, bss and read-only data; weak and unique symbols (inline functions, templates) may
  # be defined anywhere.
  nm --defined-only --extern-only "$1" | awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }' | sort -u
}
both=$(comm -12 <(defined "$1") <(defined "$2"))
if [[ -n $both ]]; then
  echo "defined in both $1 and $2:"
  c++filt <<<"$both"
  exit 1
fi
