// SPDX-License-Identifier: GPL-3.0-or-later
// The runner that the varnel-cli tests start programs with: when it tries a start again, and
// what it says when a start fails for good.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "StartRetries.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace varnel::test {
namespace {

// These are arbitrary error codes. The classifier passed below treats only kLasts as lasting; any
// other nonzero code can pass and is tried again.
constexpr int kCanPass = 11;
constexpr int kLasts = 2;

struct RetryCase {
  const char* what;
  std::vector<int> errors;  // what each try returns in turn; 0: started
  StartOutcome outcome;
};

// Each outcome is {error, tries}. With four tries allowed, the last case stops at kCanPass after 4
// tries and never reaches its final 0.
const RetryCase kRetryCases[] = {
    {"started at once", {0}, {0, 1}},
    {"started after failures that passed", {kCanPass, kCanPass, 0}, {0, 3}},
    {"a lasting reason fails at once", {kLasts, 0}, {kLasts, 1}},
    {"a lasting reason after one that can pass", {kCanPass, kLasts, 0}, {kLasts, 2}},
    {"gives up after the last try", {kCanPass, kCanPass, kCanPass, kCanPass, 0}, {kCanPass, 4}},
};

TEST(StartRetriesTest, TriesAgainOnlyAfterAReasonThatCanPass) {
  for (const RetryCase& c : kRetryCases) {
    std::size_t next = 0;
    // next counts the tries. Because .at() throws past the list's end, a try beyond the expected
    // ones fails the test. The zero delay keeps the retries quick.
    const StartOutcome outcome = StartWithRetries([&] { return c.errors.at(next++); },
                                                  [](int error) { return error == kLasts; },
                                                  StartPolicy{4, std::chrono::milliseconds(0)});
    EXPECT_EQ(outcome.error, c.outcome.error) << c.what;
    EXPECT_EQ(outcome.tries, c.outcome.tries) << c.what;
  }
}

TEST(StartRetriesTest, TheMessageCountsTheTriesWhenThereWereSeveral) {
  // The outcome {8, 5} is error 8 after 5 tries, so the count of tries is written into the
  // message.
  EXPECT_EQ(StartFailure("a.exe", "Not enough memory.", {8, 5}),
            "cannot start a.exe: Not enough memory. (error 8, 5 tries)");
}

#ifdef _WIN32
constexpr int kNotFound = ERROR_FILE_NOT_FOUND;
const std::string kMissing = "no-such-program.exe";
#else
constexpr int kNotFound = ENOENT;
const std::string kMissing = "no-such-program";
#endif

// "cannot start FOLDER/no-such-program: WORDS (error N)", tried once, in the system's words.
TEST(RunnerTest, AProgramThatIsNotThereFailsAtOnceSayingWhy) {
  try {
    // This start should throw; reaching FAIL means a program was found.
    RunBesideCli(kMissing, {"--version"});
    FAIL() << "started";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    const std::string named = kMissing + ": ";
    const std::string ending = " (error " + std::to_string(kNotFound) + ")";
    ASSERT_TRUE(message.starts_with("cannot start ")) << message;
    ASSERT_TRUE(message.ends_with(ending)) << message;
    const std::size_t at = message.find(named);
    ASSERT_NE(at, std::string::npos) << message;
    const std::size_t words = at + named.size();
    // The text between "name: " and " (error N)" is the system's wording. An ending with no count
    // of tries shows there was one try. On POSIX the wording must equal strerror; on Windows only
    // that it is present and on one line.
    const std::string text = message.substr(words, message.size() - ending.size() - words);
#ifdef _WIN32
    EXPECT_FALSE(text.empty()) << message;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << message;
#else
    EXPECT_EQ(text, std::strerror(ENOENT));
#endif
  }
}

}  // namespace
}  // namespace varnel::test
