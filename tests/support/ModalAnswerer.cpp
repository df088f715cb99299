/*
 * A timer looks every 20 ms for the active modal widget, records what it shows and hands it to the
 * oldest waiting answer. The timer has to fire inside the dialog's own event loop, because the
 * call that opened the dialog is blocked meanwhile. Without an answer left, a dialog stays open
 * and unrecorded.
 */
#include "ModalAnswerer.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>

ModalAnswerer::ModalAnswerer() {
  connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::poll);
  timer_.start(20);
}

void ModalAnswerer::poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == last_ || answers_.empty()) return;
  last_ = modal;
  Seen s{modal->windowTitle(), {}};
  if (auto* box = qobject_cast<QMessageBox*>(modal)) s.text = box->text();
  if (auto* in = qobject_cast<QInputDialog*>(modal)) s.text = in->labelText();
  seen_.push_back(s);
  // Taken off the queue before it runs, since an answer may run events and so reach poll again.
  Answer a = std::move(answers_.front());
  answers_.erase(answers_.begin());
  a(modal);
  // The same widget may be shown again later (a reused dialog): forget it once it closes.
  QObject::connect(modal, &QObject::destroyed, this, [this, modal] {
    if (last_ == modal) last_ = nullptr;
  });
  if (auto* d = qobject_cast<QDialog*>(modal))
    QObject::connect(d, &QDialog::finished, this, [this, modal] {
      if (last_ == modal) last_ = nullptr;
    });
}

ModalAnswerer::Answer ModalAnswerer::accept() {
  return [](QWidget* w) {
    if (auto* d = qobject_cast<QDialog*>(w)) d->accept();
    else w->close();
  };
}
