#pragma once
// The fields of a form sent as application/x-www-form-urlencoded (UTF-8).
#include <QByteArray>
#include <QHash>
#include <QString>

namespace tavimo::launcher {

// The first value of each field name; "+" stands for a blank, %XX for a byte.
QHash<QString, QString> parseFormFields(const QByteArray& body);

}  // namespace tavimo::launcher
