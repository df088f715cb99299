#pragma once
#include <QUrl>

namespace tavimo::launcher {

// The same scheme, host and port (the default port of the scheme when none is written); an
// invalid or empty origin matches nothing.
bool sameOrigin(const QUrl& url, const QUrl& origin);

}  // namespace tavimo::launcher
