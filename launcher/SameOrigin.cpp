/*
 * Compares two URLs by scheme, host and effective port; path and query play no part.
 */
#include "SameOrigin.h"

namespace tavimo::launcher {

namespace {

int portOf(const QUrl& url) {
  const QString scheme = url.scheme();
  return url.port(scheme == "http" ? 80 : scheme == "https" ? 443 : -1);
}

}  // namespace

bool sameOrigin(const QUrl& url, const QUrl& origin) {
  if (!url.isValid() || !origin.isValid() || origin.host().isEmpty()) return false;
  return url.scheme() == origin.scheme() && url.host() == origin.host() &&
         portOf(url) == portOf(origin);
}

}  // namespace tavimo::launcher
