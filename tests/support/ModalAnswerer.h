#pragma once
// Answers the modal dialogs a test provokes: each time a modal widget appears, the next
// answer is applied to it. Start it before the call that opens the dialog.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;

class ModalAnswerer : public QObject {
  Q_OBJECT
 public:
  using Answer = std::function<void(QWidget* modal)>;

  ModalAnswerer();
  void add(Answer answer) { answers_.push_back(std::move(answer)); }

  // Common answers: accept a message box; type into an input dialog and accept; cancel.
  static Answer accept();
  static Answer type(const QString& text);
  static Answer cancel();

  // What the answered dialogs showed: window title and text (message box) or label (input box).
  struct Seen { QString title, text; };
  const std::vector<Seen>& seen() const { return seen_; }
  int pending() const { return int(answers_.size()); }

 private:
  void poll();
  QTimer timer_;
  std::vector<Answer> answers_;
  std::vector<Seen> seen_;
  QWidget* last_ = nullptr;
};
