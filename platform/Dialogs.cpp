/*
 * Builds each box on the stack, runs it modally and returns once the user has closed it. Both
 * kinds take programTitle() when the caller gives no title.
 */
#include "Dialogs.h"

#include <QGuiApplication>
#include <QIcon>
#include <QInputDialog>
#include <QMessageBox>

namespace tavimo::platform {

QString programTitle() {
  // Not the display name: Qt appends that to every window title.
  const QString name = QGuiApplication::applicationName();
  return name.isEmpty() ? QStringLiteral("Tavimo") : name;
}

void QtDialogs::message(QWidget* parent, const QString& text, const QString& title, Icon icon) {
  QMessageBox box(parent);
  box.setWindowTitle(title.isEmpty() ? programTitle() : title);
  box.setText(text);
  switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Praise: {
      // Asked for at the screen's pixel ratio: at 2 the picture may have 128 by 128 pixels yet
      // covers 64 by 64.
      const QPixmap cheer = QIcon(QStringLiteral(":/tiles/praise.png")).pixmap(QSize(64, 64), box.devicePixelRatioF());
      // A picture that cannot be loaded falls back to the information icon.
      if (cheer.isNull()) box.setIcon(QMessageBox::Information);
      else box.setIconPixmap(cheer);
      break;
    }
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

QString QtDialogs::input(QWidget* parent, const QString& prompt, const QString& title,
                         const QString& proposed) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(title.isEmpty() ? programTitle() : title);
  dialog.setLabelText(prompt);
  dialog.setTextValue(proposed);
  dialog.setInputMode(QInputDialog::TextInput);
  // Cancel and an accepted empty field both give an empty text, so callers cannot tell them apart
  // with isEmpty().
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue();
}

}  // namespace tavimo::platform
