/*
 * Shows Qt's file dialogs for a request and returns the choice as a path, an error or neither.
 * Both dialogs go through run, which converts the filter pairs; showOpen then checks that the
 * chosen file can be read.
 */
#include "FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace tavimo::speech {

QStringList QtFileDialogs::nameFilters(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  // Steps over whole pairs, so a last description without patterns is ignored.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    // Qt takes the patterns from the parentheses, so the description's own are cut off before new
    // ones are added. With open > 0, a description that is nothing but parentheses is kept.
    if (const int open = description.lastIndexOf('('); open > 0 && description.endsWith(')'))
      description = description.left(open).trimmed();
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& p : patterns)
      if (p == QLatin1String("*.*")) p = QStringLiteral("*");  // every file, with a dot or not
    filters << QStringLiteral("%1 (%2)").arg(description, patterns.join(' '));
  }
  return filters;
}

QString QtFileDialogs::openFailure(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return QStringLiteral("File not found: %1").arg(path);
  if (info.isDir()) return QStringLiteral("Path is a folder: %1").arg(path);
  if (!info.isReadable()) return QStringLiteral("Permission denied: %1").arg(path);
  return {};
}

namespace {

QString run(QWidget* parent, const FileDialogRequest& r, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, r.title, r.initialFolder);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  const QStringList filters = QtFileDialogs::nameFilters(r.filter);
  dialog.setNameFilters(filters);
  // An index outside the list, such as 0, leaves the dialog on its own default filter.
  if (r.filterIndex >= 1 && r.filterIndex <= filters.size()) dialog.selectNameFilter(filters[r.filterIndex - 1]);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

FileChoice QtFileDialogs::showOpen(QWidget* parent, const FileDialogRequest& request) {
  // The file may go away between the choice and its use; the dialog answers only with one it has.
  const QString path = run(parent, request, QFileDialog::AcceptOpen);
  // An empty path means the user cancelled, which must not be reported as a missing file.
  if (path.isEmpty()) return {};
  if (QString error = openFailure(path); !error.isEmpty()) return {{}, error};
  return {path, {}};
}

FileChoice QtFileDialogs::showSave(QWidget* parent, const FileDialogRequest& request) {
  return {run(parent, request, QFileDialog::AcceptSave), {}};
}

}  // namespace tavimo::speech
