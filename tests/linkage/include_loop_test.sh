#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when product files include each other in a loop, directly or through others, or when a
# folder includes one above it (ops < filelist < rename < app, cli). A header and its source are
# one part here: FileGrid.cpp including GridAccessible.h while GridAccessible.cpp includes
# FileGrid.h is a loop of two parts, though neither header includes the other.
#   include_loop_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
folders=(ops filelist rename app cli)

# One line per quoted include that names a product file: "part included-part including-file".
edges() {
  find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort | while read -r file; do
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" |
      while read -r included; do
        # Written from the top of the tree, or else beside the including file.
        if [[ ! -f $included ]]; then included=$(dirname "$file")/$included; fi
        if [[ -f $included ]]; then echo "${file%.*} ${included%.*} $file"; fi
      done
  done
}

edges | awk '
  { if ($1 != $2) { key = $1 SUBSEP $2; if (!(key in via)) { via[key] = $3; out[$1] = out[$1] " " $2 } }
    part[$1] = 1; part[$2] = 1 }

  # The folder a part lies in, ranked from the bottom; app and cli stand side by side on top.
  function folder(p) { sub(/\/.*/, "", p); return p }
  function rank(f) { return f == "ops" ? 0 : f == "filelist" ? 1 : f == "rename" ? 2 : 3 }

  # Tarjan: each strongly connected part of the include graph with more than one member is a loop.
  function visit(v,    n, i, w, targets, members, m, listed) {
    index_[v] = low[v] = ++counter
    stack[++top] = v; onStack[v] = 1
    n = split(out[v], targets, " ")
    for (i = 1; i <= n; ++i) {
      w = targets[i]
      if (!(w in index_)) { visit(w); if (low[w] < low[v]) low[v] = low[w] }
      else if (onStack[w] && index_[w] < low[v]) low[v] = index_[w]
    }
    if (low[v] != index_[v]) return
    m = 0
    do { w = stack[top--]; onStack[w] = 0; members[++m] = w } while (w != v)
    if (m < 2) return
    ++loops
    listed = ""
    for (i = m; i >= 1; --i) { listed = listed " " members[i]; inLoop[members[i]] = loops }
    print "include loop:" listed
    for (i = m; i >= 1; --i) through(members[i], loops)
  }
  function through(v, id,    n, i, w, targets) {
    n = split(out[v], targets, " ")
    for (i = 1; i <= n; ++i) {
      w = targets[i]
      if (inLoop[w] == id) print "  " v " -> " w "  (" via[v SUBSEP w] ")"
    }
  }

  END {
    for (v in part) if (!(v in index_)) visit(v)
    for (key in via) {
      split(key, ends, SUBSEP)
      from = folder(ends[1]); to = folder(ends[2])
      if (from != to && rank(to) >= rank(from)) {
        print "folder " from " includes " to ": " via[key]; ++upward
      }
    }
    exit (loops || upward) ? 1 : 0
  }'
