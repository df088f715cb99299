#pragma once
// Token comparisons that take the same time wherever the first difference lies.
#include <QByteArray>

namespace tavimo::launcher {

inline bool sameSecret(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace tavimo::launcher
