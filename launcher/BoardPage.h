#pragma once
// The HTML of the built-in board: a form (name "xm", message "nr", submit "buly") and the
// messages, newest first. Every stored or typed text is HTML-escaped on output.
#include <QByteArray>
#include <QList>
#include <QString>

#include "BoardStore.h"

namespace tavimo::launcher {

struct BoardPage {
  QList<BoardMessage> messages;
  QString formToken;  // the per-run token the form carries back
  QString notice;     // a refusal or trouble to tell the poster; empty when none
  QString name;       // what the form shows again after a refusal
  QString text;

  QByteArray html() const;
};

// The field limits the board enforces, in characters.
inline constexpr int MaxNameLength = 16;
inline constexpr int MaxTextLength = 500;

}  // namespace tavimo::launcher
