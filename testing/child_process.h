#pragma once

#include <string>
#include <vector>

namespace testing_support {

// What a finished program left behind.
struct Finished {
  int status = -1;  // exit status, or -1 when a signal ended it
  std::string out;
  std::string err;
};

// A program started with its output captured.
class ChildProcess {
 public:
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Reads standard output until it holds `text`, ends or the time is up;
  // true when found.
  bool wait_for_output(const std::string& text, int timeout_seconds = 60);
  void send_signal(int signal);
  // Waits for the end (killing the program after `timeout_seconds`).
  Finished finish(int timeout_seconds = 120);

 private:
  int pid_ = -1;
  int out_fd_ = -1;
  int err_fd_ = -1;
  std::string out_;
  std::string err_;
};

// Runs a program to its end.
Finished run(const std::string& program, const std::vector<std::string>& arguments,
             int timeout_seconds = 120);

}  // namespace testing_support
