// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX side of RunCli: fork and exec, and poll over the three pipes.
#include "CliProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "StartRetries.h"

extern char** environ;

namespace varnel::test {
namespace {

struct Pipe {
  int readEnd = -1;
  int writeEnd = -1;
};

Pipe NewPipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  return {fds[0], fds[1]};
}

// A pseudo-terminal in raw mode, so that the bytes written are the bytes read: the program
// writes to its terminal end, the test reads the other.
Pipe NewTerminal() {
  Pipe terminal;
  terminal.readEnd = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal.readEnd < 0 || grantpt(terminal.readEnd) != 0 || unlockpt(terminal.readEnd) != 0)
    throw std::runtime_error("no pseudo-terminal");
  terminal.writeEnd = open(ptsname(terminal.readEnd), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios mode;
  if (terminal.writeEnd < 0 || tcgetattr(terminal.writeEnd, &mode) != 0)
    throw std::runtime_error("no pseudo-terminal");
  cfmakeraw(&mode);
  tcsetattr(terminal.writeEnd, TCSANOW, &mode);
  return terminal;
}

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Feeds input and drains both outputs together, so that neither side can block the other.
void Exchange(int inFd, std::string_view input, int outFd, std::string& out, int errFd,
              std::string& err) {
  std::size_t written = 0;
  if (input.empty()) CloseFd(inFd);
  // A blocking write of a large input could wait on a program that waits on its own output.
  if (inFd >= 0) fcntl(inFd, F_SETFL, O_NONBLOCK);
  std::array<char, 65536> buffer;
  while (inFd >= 0 || outFd >= 0 || errFd >= 0) {
    pollfd fds[3] = {{inFd, POLLOUT, 0}, {outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    if (fds[0].revents) {
      const ssize_t n = write(inFd, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      const bool stoppedReading = n < 0 && errno != EAGAIN && errno != EINTR;
      if (stoppedReading || written == input.size()) CloseFd(inFd);
    }
    const auto drain = [&buffer](const pollfd& polled, int& fd, std::string& text) {
      if (!polled.revents) return;
      const ssize_t n = read(fd, buffer.data(), buffer.size());
      if (n > 0)
        text.append(buffer.data(), static_cast<std::size_t>(n));
      else
        CloseFd(fd);
    };
    drain(fds[1], outFd, out);
    drain(fds[2], errFd, err);
  }
}

// What the child tells the runner, through a pipe that its exec closes, when a step of its
// start fails.
enum class ChildStep { kFork, kMemoryLimit, kFolder, kInput, kOutput, kStreams, kExec };
struct ChildFailure {
  ChildStep step;
  int error;
};

[[noreturn]] void FailChild(int report, ChildStep step) {
  const ChildFailure failure{step, errno};
  // Should even this fail, the runner sees the program start and end with 127.
  [[maybe_unused]] const ssize_t written = write(report, &failure, sizeof failure);
  _exit(127);
}

// In the forked child: only calls that are safe between fork and exec.
[[noreturn]] void ExecChild(const Pipe& in, const Pipe& out, const Pipe& err, const CliPlace& place,
                            char* const* argv, char* const* environment, int report) {
  if (place.memoryLimit != 0) {
    const rlimit limit = {place.memoryLimit, place.memoryLimit};
    if (setrlimit(RLIMIT_AS, &limit) != 0) FailChild(report, ChildStep::kMemoryLimit);
  }
  if (!place.folder.empty() && chdir(place.folder.c_str()) != 0)
    FailChild(report, ChildStep::kFolder);
  const int inFd = place.inputFile.empty() ? in.readEnd : open(place.inputFile.c_str(), O_RDONLY);
  if (inFd < 0) FailChild(report, ChildStep::kInput);
  const int outFd =
      place.outputFile.empty() ? out.writeEnd : open(place.outputFile.c_str(), O_WRONLY);
  if (outFd < 0) FailChild(report, ChildStep::kOutput);
  if (dup2(inFd, 0) < 0 || dup2(outFd, 1) < 0 || dup2(err.writeEnd, 2) < 0)
    FailChild(report, ChildStep::kStreams);
  execve(argv[0], argv, environment);
  FailChild(report, ChildStep::kExec);
}

// Forks a child that runs the program; returns 0 once the program runs in it (pid), or the
// errno of the step that failed.
int StartChild(const Pipe& in, const Pipe& out, const Pipe& err, const CliPlace& place,
               char* const* argv, char* const* environment, pid_t& pid, ChildStep& failed) {
  Pipe report = NewPipe();
  pid = fork();
  if (pid < 0) {
    const int error = errno;
    CloseFd(report.readEnd);
    CloseFd(report.writeEnd);
    failed = ChildStep::kFork;
    return error;
  }
  if (pid == 0) ExecChild(in, out, err, place, argv, environment, report.writeEnd);
  CloseFd(report.writeEnd);
  ChildFailure failure{};
  ssize_t n = 0;
  while ((n = read(report.readEnd, &failure, sizeof failure)) < 0 && errno == EINTR) {
  }
  CloseFd(report.readEnd);
  if (n != static_cast<ssize_t>(sizeof failure)) return 0;  // the exec closed the pipe
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  failed = failure.step;
  return failure.error;
}

// Reasons a start fails that no second try changes: no such program, folder or input, or no
// permission to run or read it.
bool Lasting(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case EISDIR:
    case EACCES:
    case EPERM:
    case ENOEXEC:
    case ELOOP:
    case ENAMETOOLONG:
    case EINVAL:
    case E2BIG:
      return true;
    default:
      return false;
  }
}

std::string WhyChildFailed(ChildStep step, int error, const CliPlace& place) {
  const std::string text = std::strerror(error);
  switch (step) {
    case ChildStep::kMemoryLimit:
      return "cannot limit its memory: " + text;
    case ChildStep::kFolder:
      return "cannot enter " + place.folder + ": " + text;
    case ChildStep::kInput:
      return "cannot open " + place.inputFile + ": " + text;
    case ChildStep::kOutput:
      return "cannot open " + place.outputFile + ": " + text;
    case ChildStep::kStreams:
      return "cannot set up its standard streams: " + text;
    case ChildStep::kFork:
    case ChildStep::kExec:
      break;
  }
  return text;
}

CliResult Run(std::string program, const std::vector<std::string>& args, std::string_view input,
              const CliPlace& place) {
  // A program that exits before reading all its input must not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  Pipe in = NewPipe(), err = NewPipe();
  Pipe out = place.terminalOut ? NewTerminal() : NewPipe();
  std::vector<char*> argv;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> environment;
  for (char** variable = environ; *variable != nullptr; ++variable)
    environment.push_back(*variable);
  std::vector<std::string> added = place.environment;
  for (std::string& variable : added) environment.push_back(variable.data());
  environment.push_back(nullptr);

  // fork rather than posix_spawn: the memory limit must be set in the child alone.
  pid_t pid = -1;
  ChildStep failed = ChildStep::kFork;
  const StartOutcome started = StartWithRetries(
      [&] { return StartChild(in, out, err, place, argv.data(), environment.data(), pid, failed); },
      Lasting);
  if (started.error != 0) {
    for (Pipe* pipe : {&in, &out, &err}) {
      CloseFd(pipe->readEnd);
      CloseFd(pipe->writeEnd);
    }
    throw std::runtime_error(
        StartFailure(program, WhyChildFailed(failed, started.error, place), started));
  }
  CloseFd(in.readEnd);
  CloseFd(out.writeEnd);
  CloseFd(err.writeEnd);

  CliResult result;
  Exchange(in.writeEnd, input, out.readEnd, result.out, err.readEnd, result.err);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& args, std::string_view input,
                 const CliPlace& place) {
  return Run(VARNEL_CLI, args, input, place);
}

CliResult RunBesideCli(const std::string& file, const std::vector<std::string>& args,
                       std::string_view input, const CliPlace& place) {
  return Run(std::filesystem::path(VARNEL_CLI).replace_filename(file).string(), args, input, place);
}

void SetEnvironment(const std::string& name, const std::string& value) {
  setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace varnel::test
