// SPDX-License-Identifier: GPL-3.0-or-later
// Every test program that may apply keeps its journals in a state folder of its own, made before
// main and removed after it, so that no run of a test, by ctest or by hand, writes into the home.

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

void SetVariable(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

class PrivateStateHome {
 public:
  PrivateStateHome() {
    std::random_device random;
    folder_ = fs::temp_directory_path() / ("varnel-test-state-" + std::to_string(random()));
    fs::create_directories(folder_);
    SetVariable("XDG_STATE_HOME", folder_.string());
  }
  ~PrivateStateHome() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  PrivateStateHome(const PrivateStateHome&) = delete;
  PrivateStateHome& operator=(const PrivateStateHome&) = delete;

 private:
  fs::path folder_;
};

const PrivateStateHome kStateHome;

}  // namespace
