/*
 * Runs a pulseaudio process whose socket lies in the caller's folder, so a test can take the
 * server away and bring it back at the same address. start() launches the server, asks it with
 * pactl until it answers, then opens a pacat stream on it. stop() ends both and leaves the object
 * ready for another start().
 */
#pragma once
// A PulseAudio of the test's own, with a null sink "ci_null", that the test can stop and start.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>
#include <memory>

class PrivateSoundServer {
 public:
  explicit PrivateSoundServer(const QString& folder) : folder_(folder) {}
  ~PrivateSoundServer() { stop(); }

  // False means that 100 tries brought no answer; the server process is then still held until
  // stop() or the destructor ends it.
  bool start() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", folder_);
    env.remove("PULSE_SERVER");
    server_ = std::make_unique<QProcess>();
    server_->setProcessEnvironment(env);
    server_->start("pulseaudio", {"--daemonize=no", "-n", "--exit-idle-time=-1", "--disallow-exit",
                                  "--load=module-native-protocol-unix socket=" + socket(),
                                  "--load=module-null-sink sink_name=ci_null"});
    for (int i = 0; i < 100; ++i) {
      QProcess info;
      info.start("pactl", {"--server=unix:" + socket(), "info"});
      if (info.waitForFinished(2000) && info.exitCode() == 0) {
        // A silent stream keeps the idle null sink consuming from the first moment.
        keepAlive_ = std::make_unique<QProcess>();
        keepAlive_->start("pacat", {"--server=unix:" + socket(), "--playback", "--latency-msec=10",
                                    "--format=s16le", "--rate=44100", "--channels=2", "/dev/zero"});
        return true;
      }
      QTest::qWait(50);
    }
    return false;
  }
  void stop() {
    // The stream goes before the server it plays on. A process that has already ended, or was
    // never started, is passed over, so a second stop() does nothing.
    for (auto* p : {keepAlive_.get(), server_.get()})
      if (p && p->state() != QProcess::NotRunning) {
        p->terminate();
        p->waitForFinished(5000);
      }
    keepAlive_.reset();
    server_.reset();
  }
  QString socket() const { return folder_ + "/native"; }

 private:
  QString folder_;
  std::unique_ptr<QProcess> server_, keepAlive_;
};
