/*
 * Starts a program as a forked child with its standard output and error sent into two pipes, and
 * collects what the parent reads from them into strings. wait_for_output and finish both poll the
 * two read ends and drain whatever is ready. A descriptor is set to -1 once its pipe reaches end
 * or fails. finish reads until both pipes close, killing the child after the deadline, then reaps
 * it and hands over the status and text. The destructor finishes with a one-second timeout if
 * finish was never called, and run is a constructor followed by finish.
 */
#include "testing/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testing_support {
namespace {

// Moves what is readable now from `fd` into `text`; false once it is closed.
bool drain(int& fd, std::string& text) {
  // -1 marks a pipe already closed, so the caller's loop treats it as done.
  if (fd < 0) return false;
  char buffer[4096];
  const ssize_t count = read(fd, buffer, sizeof buffer);
  if (count > 0) {
    text.append(buffer, static_cast<std::size_t>(count));
    return true;
  }
  // An interrupted read is retried on the next pass. End of file or any other error closes the
  // descriptor.
  if (count < 0 && errno == EINTR) return true;
  close(fd);
  fd = -1;
  return false;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
  int out_pipe[2], err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) throw std::runtime_error("pipe");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    // A test that dies must not leave a game running on its own.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(out_pipe[1], STDOUT_FILENO);
    dup2(err_pipe[1], STDERR_FILENO);
    close(out_pipe[0]);
    close(err_pipe[0]);
    std::vector<char*> argv;
    // execv needs argv[0], which is the program path itself, and a null terminator.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // This is reached only when execv fails. _exit skips the atexit handlers and flushes that the
    // forked copy inherited from the test process.
    _exit(127);
  }
  // The parent must close its write ends, or the pipes would never reach end of file and the drain
  // loops would wait until the deadline.
  close(out_pipe[1]);
  close(err_pipe[1]);
  out_fd_ = out_pipe[0];
  err_fd_ = err_pipe[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) finish(1);
}

bool ChildProcess::wait_for_output(const std::string& text, int timeout_seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  while (out_.find(text) == std::string::npos) {
    pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
    // The check runs before each poll, so the loop gives up once stdout has closed or the deadline
    // passes. The one-second poll timeout bounds how late the deadline is noticed.
    if (out_fd_ < 0 || std::chrono::steady_clock::now() > deadline) return false;
    if (poll(fds, 2, 1000) < 0 && errno != EINTR) return false;
    if (fds[0].revents) drain(out_fd_, out_);
    if (fds[1].revents) drain(err_fd_, err_);
  }
  return true;
}

void ChildProcess::send_signal(int signal) {
  kill(pid_, signal);
}

Finished ChildProcess::finish(int timeout_seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  while (out_fd_ >= 0 || err_fd_ >= 0) {
    // SIGKILL is sent again on each pass after the deadline, until the pipes close. poll ignores
    // entries whose descriptor is -1.
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
    }
    pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
    if (poll(fds, 2, 200) < 0 && errno != EINTR) break;
    if (fds[0].revents) drain(out_fd_, out_);
    if (fds[1].revents) drain(err_fd_, err_);
  }
  int status = 0;
  // Reaps the child. A child ended by a signal reports status -1.
  waitpid(pid_, &status, 0);
  pid_ = -1;
  // The collected text is moved out, so a later finish returns empty strings.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::move(out_), std::move(err_)};
}

Finished run(const std::string& program, const std::vector<std::string>& arguments,
             int timeout_seconds) {
  ChildProcess child(program, arguments);
  return child.finish(timeout_seconds);
}

}  // namespace testing_support
