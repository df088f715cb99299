#pragma once
// A stand-in for the main program: a script named Tavimo that appends its arguments, one run a
// line, to runs.txt beside it.
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

inline void writeStandInTavimo(const QString& folder, bool executable = true) {
  QFile script(QDir(folder).filePath("Tavimo"));
  script.open(QIODevice::WriteOnly);
  // One write per run, so that runs at the same moment never mix their lines.
  script.write("#!/bin/sh\nline=$(printf '%s|' \"$@\")\necho \"$line\" >> \"$(dirname \"$0\")/runs.txt\"\n");
  script.close();
  auto perms = QFile::ReadOwner | QFile::WriteOwner;
  if (executable) perms |= QFile::ExeOwner;
  script.setPermissions(perms);
}

// The runs the stand-in recorded so far, each as its "|"-terminated arguments.
inline QStringList standInRuns(const QString& folder) {
  QFile runs(QDir(folder).filePath("runs.txt"));
  if (!runs.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(runs.readAll()).split('\n', Qt::SkipEmptyParts);
}
