#pragma once
// The speech worker as the engine sees it: a child process spoken to over a socket pair. When
// it dies or stops answering the engine kills it and starts another; nothing of its failure
// reaches the program but a description.
#include <sys/types.h>

#include <QString>
#include <string>

#include "speech/worker/WorkerProtocol.h"

namespace tavimo::speech {

class WorkerProcess {
 public:
  // The worker program next to the running executable, else the one of this build.
  static std::string defaultProgram();

  explicit WorkerProcess(std::string program);
  ~WorkerProcess();
  WorkerProcess(const WorkerProcess&) = delete;
  WorkerProcess& operator=(const WorkerProcess&) = delete;

  // Starts a worker; false with why() when it cannot be started.
  bool start();
  bool running() const { return fd_ >= 0; }
  pid_t pid() const { return pid_; }

  // Between requests a worker sends nothing: anything to read means it has gone.
  bool idleAndAlive();
  // The same look without collecting or killing a worker that has gone.
  bool waiting();

  bool send(const std::string& data);
  enum class Read { Message, Died, TimedOut };
  // The next message, waiting at most timeoutMs for it.
  Read read(worker::Header& header, std::string& payload, int timeoutMs);

  // Ends the worker at once.
  void kill();
  // Why the last worker ended or could not start.
  QString why() const { return why_; }

 private:
  bool fill(int timeoutMs);  // more bytes into the buffer
  void reap(bool force);

  std::string program_;
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string buffer_;
  size_t used_ = 0;  // bytes of the buffer already read
  QString why_;
};

}  // namespace tavimo::speech
