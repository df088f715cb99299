/*
 * Runs one child program and exchanges framed messages with it over a Unix stream socket. start()
 * launches the child with its end of the pair on a fixed descriptor, send() writes raw bytes, and
 * read() puts a header and payload together from a buffer that fill() tops up. fd_ and pid_ carry
 * the state: an fd_ of -1 means no connection, and closing it is followed by reap(), so that the
 * child does not stay behind as a zombie.
 */
#include "WorkerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace tavimo::speech {

// For a program at /opt/x/bin/app this tries /opt/x/bin/speech-worker, then
// /opt/x/libexec/tavimo/speech-worker. If the link cannot be read, both are passed over for the
// path set at build time.
std::string WorkerProcess::defaultProgram() {
  std::error_code error;
  const auto folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  const auto beside = folder / "speech-worker";
  if (!error && std::filesystem::exists(beside, error)) return beside.string();
  // Installed, the worker is kept out of the programs' folder, in PREFIX/libexec/tavimo.
  const auto installed = folder.parent_path() / "libexec/tavimo/speech-worker";
  if (!error && std::filesystem::exists(installed, error)) return installed.string();
  return TAVIMO_SPEECH_WORKER;
}

WorkerProcess::WorkerProcess(std::string program) : program_(std::move(program)) {}

WorkerProcess::~WorkerProcess() {
  if (fd_ >= 0) {
    ::close(fd_);  // the worker sees the end of its input and leaves
    fd_ = -1;
  }
  reap(false);
}

bool WorkerProcess::start() {
  // Makes start() a restart too: a previous worker's socket and process would otherwise leak when
  // fd_ and pid_ are overwritten.
  kill();
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
    why_ = QStringLiteral("the speech engine cannot start: %1").arg(QString::fromLocal8Bit(strerror(errno)));
    return false;
  }
  // dup2 onto itself would keep close-on-exec set.
  int theirs = pair[1];
  if (theirs == worker::WorkerFd) {
    // Asking for a descriptor above WorkerFd guarantees a different number, so the dup2 below
    // really makes a copy.
    theirs = fcntl(pair[1], F_DUPFD_CLOEXEC, worker::WorkerFd + 1);
    ::close(pair[1]);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only the copy on WorkerFd lacks close-on-exec, so it is the one end the worker inherits. If
  // the worker also held our end, it would not see the end of its input when we close.
  posix_spawn_file_actions_adddup2(&actions, theirs, worker::WorkerFd);
  char* argv[] = {program_.data(), nullptr};
  pid_t pid = -1;
  // posix_spawn returns the error number instead of setting errno, hence strerror(failed) below.
  const int failed = posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(theirs);
  if (failed != 0) {
    ::close(pair[0]);
    why_ = QStringLiteral("the speech engine cannot start: %1: %2")
               .arg(QString::fromStdString(program_), QString::fromLocal8Bit(strerror(failed)));
    return false;
  }
  pid_ = pid;
  fd_ = pair[0];
  // Bytes left from an earlier worker would be taken for the start of the new one's first header.
  buffer_.clear();
  used_ = 0;
  why_.clear();
  return true;
}

bool WorkerProcess::idleAndAlive() {
  if (fd_ < 0) return false;
  // The socket of a worker that has just ended can close a little after the process.
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    // waitpid has already collected the child, so its number may be reused; forgetting it keeps
    // kill() from signalling another process.
    pid_ = -1;
    kill();
    return false;
  }
  pollfd p{fd_, POLLIN, 0};
  // Unread bytes in the buffer count against the worker as well, such as a late answer to a
  // request that timed out, which the next read() would take for its own.
  if (poll(&p, 1, 0) == 0 && buffer_.size() == used_) return true;
  kill();
  return false;
}

bool WorkerProcess::waiting() {
  if (fd_ < 0 || buffer_.size() != used_) return false;
  pollfd p{fd_, POLLIN, 0};
  if (poll(&p, 1, 0) != 0) return false;
  siginfo_t info{};
  // WNOWAIT leaves the exit status for reap() to collect. While the child still runs, si_pid stays
  // 0.
  return waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

bool WorkerProcess::send(const std::string& data) {
  size_t done = 0;
  while (fd_ >= 0 && done < data.size()) {
    // Without MSG_NOSIGNAL, writing to a worker that has gone would raise SIGPIPE and could end
    // the whole program. A send may also take only part of the data, so the loop goes on from
    // done.
    const ssize_t n = ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return fd_ >= 0;
}

bool WorkerProcess::fill(int timeoutMs) {
  if (used_ > 0) {
    buffer_.erase(0, used_);
    used_ = 0;
  }
  pollfd p{fd_, POLLIN, 0};
  int ready;
  do ready = poll(&p, 1, timeoutMs);
  while (ready < 0 && errno == EINTR);
  // A timeout leaves fd_ open while a lost worker closes it below; read() tells the two apart by
  // that.
  if (ready <= 0) return false;
  char chunk[65536];
  ssize_t n;
  do n = ::read(fd_, chunk, sizeof chunk);
  while (n < 0 && errno == EINTR);
  if (n <= 0) {
    // The worker is gone: collect how it ended.
    ::close(fd_);
    fd_ = -1;
    reap(false);
    return false;
  }
  buffer_.append(chunk, size_t(n));
  return true;
}

WorkerProcess::Read WorkerProcess::read(worker::Header& header, std::string& payload, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  auto have = [&](size_t n) { return buffer_.size() - used_ >= n; };
  auto more = [&] {
    // The limit covers the whole message, not each fill(). With 500 ms allowed and 620 gone the
    // result is 0, as a negative timeout would make poll wait forever.
    const int left = std::max(0, timeoutMs - int(clock.elapsed()));
    return fill(left);
  };
  while (!have(sizeof header))
    if (!more()) return fd_ < 0 ? Read::Died : Read::TimedOut;
  std::memcpy(&header, buffer_.data() + used_, sizeof header);
  // Checked before waiting for the payload, so a senseless size cannot make the buffer grow
  // without limit.
  if (header.size > worker::MaxMessage) {
    kill();
    why_ = QStringLiteral("the speech engine sent a broken message");
    return Read::Died;
  }
  while (!have(sizeof header + header.size))
    if (!more()) return fd_ < 0 ? Read::Died : Read::TimedOut;
  payload.assign(buffer_.data() + used_ + sizeof header, header.size);
  // Bytes after this message stay in the buffer for the next call. On a timeout used_ does not
  // move, so a later read() resumes the same message.
  used_ += sizeof header + header.size;
  return Read::Message;
}

void WorkerProcess::kill() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  reap(true);
}

// Unforced, the child has about 200 ms, 100 looks 2 ms apart, to leave before SIGKILL and a
// blocking wait.
void WorkerProcess::reap(bool force) {
  if (pid_ <= 0) return;
  if (force) ::kill(pid_, SIGKILL);
  int status = 0;
  pid_t done = 0;
  // A worker that was asked to leave gets a moment; then it is killed.
  for (int i = 0; i < 100 && (done = waitpid(pid_, &status, WNOHANG)) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  if (done == 0) {
    ::kill(pid_, SIGKILL);
    done = waitpid(pid_, &status, 0);
  }
  pid_ = -1;
  // A forced end is our own doing, so why_ keeps its earlier text.
  if (force || done <= 0) return;
  if (WIFSIGNALED(status))
    why_ = QStringLiteral("the speech engine stopped unexpectedly (signal %1, %2)")
               .arg(WTERMSIG(status))
               .arg(QString::fromLocal8Bit(strsignal(WTERMSIG(status))));
  else
    why_ = QStringLiteral("the speech engine stopped unexpectedly (exit status %1)").arg(WEXITSTATUS(status));
}

}  // namespace tavimo::speech
