#pragma once
// Answers the modal dialogs a test provokes: each time a modal widget appears, the next
// answer is applied to it. Start it before the call that opens the dialog.
#include <QObject>
#include <QString>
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

  // The common answer: accept the dialog (OK).
  static Answer accept();

  // What the answered dialogs showed: window title and text (message box) or label (input box).
  struct Seen { QString title, text; };
  const std::vector<Seen>& seen() const { return seen_; }

 private:
  void poll();
  QTimer timer_;
  std::vector<Answer> answers_;
  std::vector<Seen> seen_;
  QWidget* last_ = nullptr;
};
