#pragma once
// The trainer's open and save dialogs, behind an interface so tests can answer them. A filter
// is written as pairs "description|patterns|description|patterns".
#include <QString>

class QWidget;

namespace tavimo::speech {

struct FileDialogRequest {
  QString title;
  QString initialFolder;  // empty: the dialog's own choice
  QString filter;
  int filterIndex = 1;    // 1-based, as the pairs are counted
};

// The chosen file; neither a path nor an error when the user cancelled.
struct FileChoice {
  QString path;
  QString error;  // the dialog could not give a usable file
  bool cancelled() const { return path.isEmpty() && error.isEmpty(); }
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual FileChoice showOpen(QWidget* parent, const FileDialogRequest& request) = 0;  // an existing file
  virtual FileChoice showSave(QWidget* parent, const FileDialogRequest& request) = 0;  // asks before overwriting
};

class QtFileDialogs : public FileDialogs {
 public:
  FileChoice showOpen(QWidget* parent, const FileDialogRequest& request) override;
  FileChoice showSave(QWidget* parent, const FileDialogRequest& request) override;

  // The pairs as Qt's name filters: "All Files (*.*)|*.*" becomes "All Files (*)".
  static QStringList nameFilters(const QString& filter);
  // Why a file chosen to open cannot be read (it went away, is a folder, may not be read); empty
  // when it can.
  static QString openFailure(const QString& path);
};

}  // namespace tavimo::speech
