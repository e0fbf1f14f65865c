// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which file a name stands for: the device and the inode number (on Windows the volume's serial
// number and the file's index), which stay with the file when it is renamed and tell it from
// another file that later takes its name.

#include <cstdint>

namespace varnel {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;  // 0: unknown (a system without inode numbers, or not found)

  bool Known() const { return inode != 0; }
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

}  // namespace varnel
