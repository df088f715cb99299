/*
 * Puts a handler in Qt's message chain that copies each formatted line to the crash report's
 * store, and words the notice about a report left behind.
 */
#include "CrashNotice.h"

#include <QDir>

#include "CrashReport.h"
#include "ProgramFolder.h"

namespace tavimo::platform {

namespace {

QtMessageHandler previousHandler = nullptr;

void keepAndPass(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // Kept first, so the line is stored even if the earlier handler does not return.
  keepLogLine(qFormatLogMessage(type, context, text).toStdString());
  if (previousHandler) previousHandler(type, context, text);
}

}  // namespace

void startCrashReporting(const ProgramFolder& folder, const QString& program) {
  installCrashReport(folder.root(), program.toStdString());
  // Call this once: a second call would make keepAndPass its own predecessor, and it would call
  // itself without end.
  previousHandler = qInstallMessageHandler(keepAndPass);
}

QString lastCrashNotice(const ProgramFolder& folder, const QString& program) {
  const auto report = takeCrashReport(folder.root(), program.toStdString());
  if (!report) return {};
  return QString::fromUtf8("上次 %1 意外停下来了，真抱歉！\n"
                           "你的进度都保存好了，可以接着玩。\n\n"
                           "给大人看的报告在这里：\n%2")
      .arg(program, QDir::toNativeSeparators(QString::fromStdString(report->string())));
}

}  // namespace tavimo::platform
