#include "LocalService.h"

#include <QHostAddress>
#include <QRandomGenerator>

#include "BoardRoutes.h"
#include "SpeechRoutes.h"

namespace tavimo::launcher {

namespace {

QString randomToken() {
  quint64 words[2];
  QRandomGenerator::system()->fillRange(words);
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

}  // namespace

LocalService::LocalService(const QString& databasePath)
    : store_(databasePath), formToken_(randomToken()), speechToken_(randomToken()) {}

bool LocalService::start() {
  // A board that cannot open its file still answers, and says so on its page.
  if (!store_.open()) error_ = QString::fromUtf8("留言板的文件打不开：") + store_.error();
  addBoardRoutes(server_, store_, formToken_, address_);
  addSpeechRoutes(server_, speechToken_, address_);
  port_ = server_.listen(QHostAddress::LocalHost, 0);
  address_.setPort(port_);
  if (port_ == 0) {
    error_ = QString::fromUtf8("自带的留言板没有启动。");
    return false;
  }
  return true;
}

QUrl LocalService::boardUrl() const { return QUrl(speechHost() + "/"); }

QString LocalService::speechHost() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

}  // namespace tavimo::launcher
