// Raw requests of any bytes to the launcher's real service on 127.0.0.1: the service survives
// every one, the form token leaves only to a request that names the service by its own address,
// speech comes only with this run's speech token, and a message is stored only with the form
// token. "@PORT", "@FORM" and "@SPEECH" in an input stand for this run's port and tokens.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include "FuzzSupport.h"
#include "launcher/LocalService.h"

using namespace tavimo::launcher;

namespace {

LocalService* service = nullptr;

// The first answer to the request; empty when the service gives none within a moment (it
// waits for the rest of an incomplete request, or drops a broken one).
QByteArray exchange(quint16 port, const QByteArray& request) {
  QTcpSocket socket;
  QByteArray received;
  QEventLoop loop;
  QTimer quiet;
  quiet.setSingleShot(true);
  QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
  auto complete = [&] {
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0) return false;
    const qsizetype at = received.toLower().indexOf("\r\ncontent-length:");
    if (at < 0 || at > headEnd) return true;
    const qsizetype end = received.indexOf("\r\n", at + 2);
    return received.size() >= headEnd + 4 + received.mid(at + 17, end - at - 17).trimmed().toLongLong();
  };
  QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(request); quiet.start(150); });
  QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
    received += socket.readAll();
    if (complete()) loop.quit();
    else quiet.start(1000);
  });
  QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
  quiet.start(2000);
  socket.connectToHost("127.0.0.1", port);
  loop.exec();
  return received;
}

QByteArray formToken() {
  const QByteArray page = exchange(service->boardUrl().port(),
                                   "GET / HTTP/1.1\r\nHost: 127.0.0.1:" +
                                       QByteArray::number(service->boardUrl().port()) + "\r\n\r\n");
  const qsizetype at = page.indexOf("name=\"token\" value=\"");
  FUZZ_CHECK(page.startsWith("HTTP/1.1 200") && at > 0);
  return page.mid(at + 20, page.indexOf('"', at + 20) - at - 20);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QCoreApplication(*argc, *argv);
  service = new LocalService(QString::fromStdString((scratchFolder() / "board.db").string()));
  FUZZ_CHECK(service->start());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QByteArray form = formToken();
  const quint16 port = service->boardUrl().port();
  const QByteArray speech = service->speechToken().toLatin1();
  QByteArray request(reinterpret_cast<const char*>(data), qsizetype(size));
  request.replace("@PORT", QByteArray::number(port)).replace("@FORM", form).replace("@SPEECH", speech);

  const qsizetype storedBefore = service->store().newest(1000).size();
  const QByteArray answer = exchange(port, request);
  const QByteArray asked = request.toLower();
  if (!answer.isEmpty()) FUZZ_CHECK(answer.startsWith("HTTP/1.1 "));
  if (answer.contains(form))
    FUZZ_CHECK(asked.contains("127.0.0.1:" + QByteArray::number(port)) ||
               asked.contains("localhost:" + QByteArray::number(port)));
  if (answer.contains("audio/wav")) FUZZ_CHECK(request.contains(speech));
  if (service->store().newest(1000).size() != storedBefore) FUZZ_CHECK(request.contains(form));
  FUZZ_CHECK(formToken() == form);  // still there, still the same
  return 0;
}
