/*
 * Runs the board and the speech service on one HTTP server, reachable through the loopback address
 * only. listen() takes the port and records it in the address the routes check; serve() then opens
 * the store, adds the routes and gives the waiting socket to the server. Without a successful
 * listen(), serve() does nothing.
 */
#include "LocalService.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QRandomGenerator>
#include <QTcpServer>

#include "BoardRoutes.h"
#include "SpeechRoutes.h"

namespace tavimo::launcher {

namespace {

QString randomToken() {
  quint64 words[2];
  // 128 bits from the system's random source, written as 32 hex digits.
  QRandomGenerator::system()->fillRange(words);
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

}  // namespace

LocalService::LocalService(const QString& databasePath)
    : store_(databasePath), formToken_(randomToken()), speechToken_(randomToken()) {}

// Defined here, where the server types are complete, as their unique_ptr members need. server_ is
// declared after store_ and address_, so it goes before the objects its routes use.
LocalService::~LocalService() = default;

bool LocalService::listen() {
  listening_ = std::make_unique<QTcpServer>();
  // Port 0 lets the system pick a free port, which serverPort() reports below.
  if (!listening_->listen(QHostAddress::LocalHost, 0)) {
    listening_.reset();
    error_ = QString::fromUtf8("自带的留言板没有启动。");
    return false;
  }
  port_ = listening_->serverPort();
  address_.setPort(port_);
  return true;
}

void LocalService::serve() {
  if (!listening_) return;
  // A board that cannot open its file still answers, and says so on its page.
  if (!store_.open()) error_ = QString::fromUtf8("留言板的文件打不开：") + store_.error();
  server_ = std::make_unique<QHttpServer>();
  addBoardRoutes(*server_, store_, formToken_, address_);
  addSpeechRoutes(*server_, speechToken_, address_);
  // The QObject parent set next becomes the owner. listening_ is null from here on, so another
  // serve() returns at once.
  QTcpServer* socket = listening_.release();
  socket->setParent(server_.get());  // goes with the HTTP server
  server_->bind(socket);
}

bool LocalService::start() {
  if (!listen()) return false;
  serve();
  return true;
}

QUrl LocalService::boardUrl() const { return QUrl(speechHost() + "/"); }

QString LocalService::speechHost() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

}  // namespace tavimo::launcher
