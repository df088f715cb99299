/*
 * Puts together the path and arguments of the main program and launches it detached. The file is
 * checked first, so that a missing program, one that cannot be run and a failed launch each get
 * their own message.
 */
#include "MainProgramStarter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace tavimo::launcher {

MainProgramStarter::MainProgramStarter(QString folder, QString home)
    : folder_(std::move(folder)), home_(std::move(home)) {}

QString MainProgramStarter::program() const { return QDir(folder_).filePath("Tavimo"); }

QStringList MainProgramStarter::arguments() const {
  if (home_.isEmpty()) return {};
  return {QStringLiteral("--home"), home_};
}

StartResult MainProgramStarter::start() const {
  const QFileInfo file(program());
  if (!file.exists()) return {false, QString::fromUtf8("找不到主程序 Tavimo。")};
  // A folder can carry the execute permission as well, hence the test for a plain file.
  if (!file.isFile() || !file.isExecutable())
    return {false, QString::fromUtf8("主程序 Tavimo 不能运行。")};
  // The last argument makes folder_ the working directory of the new process.
  if (!QProcess::startDetached(file.filePath(), arguments(), folder_))
    return {false, QString::fromUtf8("主程序 Tavimo 没有启动。")};
  return {};
}

}  // namespace tavimo::launcher
