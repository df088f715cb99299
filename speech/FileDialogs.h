#pragma once
// The trainer's open and save dialogs, behind an interface so tests can answer them. A filter
// is written as pairs "description|patterns|description|patterns"; an empty answer means the
// user cancelled.
#include <QString>

class QWidget;

struct FileDialogRequest {
  QString title;
  QString initialFolder;  // empty: the dialog's own choice
  QString filter;
  int filterIndex = 1;    // 1-based, as the pairs are counted
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual QString showOpen(QWidget* parent, const FileDialogRequest& request) = 0;  // an existing file
  virtual QString showSave(QWidget* parent, const FileDialogRequest& request) = 0;  // asks before overwriting
};

class QtFileDialogs : public FileDialogs {
 public:
  QString showOpen(QWidget* parent, const FileDialogRequest& request) override;
  QString showSave(QWidget* parent, const FileDialogRequest& request) override;

  // The pairs as Qt's name filters: "All Files (*.*)|*.*" becomes "All Files (*)".
  static QStringList nameFilters(const QString& filter);
};
