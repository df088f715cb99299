/*
 * Checks the Host and Origin headers of a request against the port the service listens on. Both
 * checks refuse a header sent twice and compare the value with the two loopback names. A missing
 * Host is refused, while a missing Origin passes. Until setPort() has given a port, no host
 * matches.
 */
#include "ServedAddress.h"

#include <optional>

#include <QHttpServerRequest>

namespace tavimo::launcher {

namespace {

// Header names are case-insensitive; a header sent twice is ambiguous and counts as wrong.
std::optional<QByteArray> header(const QHttpServerRequest& request, const QByteArray& name,
                                 bool* twice) {
  // Keeps a missing header apart from an empty one: originAllowed() accepts the first and refuses
  // the second.
  std::optional<QByteArray> found;
  for (const auto& [key, value] : request.headers()) {
    if (key.compare(name, Qt::CaseInsensitive) != 0) continue;
    if (found) *twice = true;
    found = value.trimmed();
  }
  return found;
}

}  // namespace

bool ServedAddress::isServedHost(const QByteArray& hostAndPort) const {
  if (port_ == 0) return false;
  // The port is part of the comparison: with port 8080, "LOCALHOST:8080" matches but "localhost"
  // alone does not.
  const QByteArray port = ':' + QByteArray::number(port_);
  for (const char* name : {"127.0.0.1", "localhost"})
    if (hostAndPort.compare(name + port, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool ServedAddress::hostAllowed(const QHttpServerRequest& request) const {
  bool twice = false;
  const std::optional<QByteArray> host = header(request, "Host", &twice);
  return host && !twice && isServedHost(*host);
}

bool ServedAddress::originAllowed(const QHttpServerRequest& request) const {
  bool twice = false;
  const std::optional<QByteArray> origin = header(request, "Origin", &twice);
  if (!origin) return true;
  const QByteArray scheme = "http://";
  // The rest after the scheme must be the whole host and port, so "null" and https origins fail.
  return !twice && origin->startsWith(scheme) && isServedHost(origin->mid(scheme.size()));
}

}  // namespace tavimo::launcher
