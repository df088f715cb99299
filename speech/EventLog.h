#pragma once
// The trainer's log: lines of a first and a second text ending in CR LF, trimmed from the front
// once it grows past 64000 characters, and the event lines the voice's events write.
#include <QString>
#include <QStringList>

namespace tavimo::speech {

class EventLog {
 public:
  static constexpr int Limit = 64000;
  static constexpr int Cut = 10240;

  // Appends first + second + CR LF; before that, a text longer than Limit loses its first Cut
  // characters (the cut may fall inside a line). Returns true when it cut.
  bool append(const QString& first, const QString& second);
  void clear() { text_.clear(); }
  const QString& text() const { return text_; }
  void setText(const QString& text) { text_ = text; }

  // "  Event: " followed by the parts joined with ", ".
  static QString eventLine(const QStringList& parts);

 private:
  QString text_;
};

}  // namespace tavimo::speech
