// The POSIX side of RunCli: posix_spawn, and poll over the three pipes.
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
#include <stdexcept>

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

// In the forked child: only calls that are safe between fork and exec.
[[noreturn]] void ExecChild(const Pipe& in, const Pipe& out, const Pipe& err, const CliPlace& place,
                            char* const* argv, char* const* environment) {
  if (place.memoryLimit != 0) {
    const rlimit limit = {place.memoryLimit, place.memoryLimit};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
  }
  if (!place.folder.empty() && chdir(place.folder.c_str()) != 0) _exit(127);
  const int inFd = place.inputFile.empty() ? in.readEnd : open(place.inputFile.c_str(), O_RDONLY);
  const int outFd =
      place.outputFile.empty() ? out.writeEnd : open(place.outputFile.c_str(), O_WRONLY);
  if (inFd < 0 || outFd < 0 || dup2(inFd, 0) < 0 || dup2(outFd, 1) < 0 ||
      dup2(err.writeEnd, 2) < 0)
    _exit(127);
  execve(argv[0], argv, environment);
  _exit(127);
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& args, std::string_view input,
                 const CliPlace& place) {
  // A program that exits before reading all its input must not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  Pipe in = NewPipe(), err = NewPipe();
  Pipe out = place.terminalOut ? NewTerminal() : NewPipe();
  std::vector<char*> argv;
  std::string program = VARNEL_CLI;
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
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start " + program);
  if (pid == 0) ExecChild(in, out, err, place, argv.data(), environment.data());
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

void SetEnvironment(const std::string& name, const std::string& value) {
  setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace varnel::test
