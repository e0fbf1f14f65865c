// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz harnesses see of the in-memory rename seam (StubRename.cpp).

namespace varnel {

// Forgets every rename: each path is back to whether it existed at first.
void ResetMemoryDisk();

// How many renames succeeded since the last reset.
int MovesOnMemoryDisk();

}  // namespace varnel
