// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What creating or reading a journal throws: its message says what failed and where. Apart from
// the journal, so that the platform's journal calls can throw it without knowing the journal.

#include <stdexcept>

namespace varnel {

class JournalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace varnel
