/*
 * Starts the program at VARNEL_CLI with posix_spawn, with its standard input, output and error
 * wired to close-on-exec pipes. It then feeds the input and collects both outputs in one poll loop
 * until all three pipes are closed. Only then does it wait for the child, so a program blocked on
 * a full pipe is still drained.
 */
#include "CliProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace varnel::test {
namespace {

struct Pipe {
  int readEnd = -1;
  int writeEnd = -1;
  Pipe() {
    int fds[2];
    // O_CLOEXEC keeps these ends out of the spawned program; only the dup2 copies on 0, 1 and 2
    // survive the exec.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    readEnd = fds[0];
    writeEnd = fds[1];
  }
};

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Feeds input and drains both outputs together, so that neither side can block the other.
void Exchange(int inFd, std::string_view input, int outFd, std::string& out, int errFd,
              std::string& err) {
  std::size_t written = 0;
  // An empty input closes standard input at once, so the program reads end of file instead of
  // waiting.
  if (input.empty()) CloseFd(inFd);
  // A blocking write of a large input could wait on a program that waits on its own output.
  if (inFd >= 0) fcntl(inFd, F_SETFL, O_NONBLOCK);
  std::array<char, 65536> buffer;
  while (inFd >= 0 || outFd >= 0 || errFd >= 0) {
    // A closed descriptor is -1, which poll skips, so each finished stream drops out while the
    // others go on.
    pollfd fds[3] = {{inFd, POLLOUT, 0}, {outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    if (fds[0].revents) {
      const ssize_t n = write(inFd, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // A failed write other than EAGAIN or EINTR, such as EPIPE once the program has closed its
      // input, ends the feeding and drops the rest of the input.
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

}  // namespace

CliResult RunCli(const std::vector<std::string>& args, std::string_view input) {
  // A program that exits before reading all its input must not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  Pipe in, out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.readEnd, 0);
  posix_spawn_file_actions_adddup2(&actions, out.writeEnd, 1);
  posix_spawn_file_actions_adddup2(&actions, err.writeEnd, 2);

  std::vector<char*> argv;
  std::string program = VARNEL_CLI;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int spawnError =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Unless the parent closes its copies of the child's ends, the reads on out and err would never
  // see end of file.
  CloseFd(in.readEnd);
  CloseFd(out.writeEnd);
  CloseFd(err.writeEnd);
  if (spawnError != 0) throw std::runtime_error("cannot start " + program);

  CliResult result;
  Exchange(in.writeEnd, input, out.readEnd, result.out, err.readEnd, result.err);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // An exit(3) gives 3; death by a signal gives -1.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// With {"a","b"} this gives "a\0b\0", four bytes; an empty list gives an empty string.
std::string NulFields(const std::vector<std::string>& fields) {
  std::string joined;
  for (const std::string& field : fields) {
    joined += field;
    joined += '\0';
  }
  return joined;
}

}  // namespace varnel::test
