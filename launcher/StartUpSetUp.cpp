#include "StartUpSetUp.h"

#include <QSqlDatabase>
#include <QSslConfiguration>
#include <QString>

namespace tavimo::launcher {

// Qt loads its TLS backend and its database drivers once per process, each under its own lock;
// the driver's library stays loaded when the connection made here goes.
ServiceSetUp::ServiceSetUp()
    : thread_([] {
        QSslConfiguration::defaultConfiguration();
        const QString name = QStringLiteral("selvara-set-up");
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        QSqlDatabase::removeDatabase(name);
      }) {}

ServiceSetUp::~ServiceSetUp() { thread_.join(); }

}  // namespace tavimo::launcher
