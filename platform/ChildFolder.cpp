/*
 * Tries to create the folder and turns a failure into one text for both the terminal and a dialog.
 */
#include "ChildFolder.h"

#include <cstdio>

#include "Dialogs.h"
#include "ProgramFolder.h"

namespace tavimo::platform {

int reportFolderThatCannotBeMade(const ProgramFolder& folder, Dialogs& dialogs) {
  const std::string why = folder.create();
  if (why.empty()) return 0;
  const QString text = QStringLiteral("无法建立文件夹 %1：%2\n记录和设计的关卡都存放在这个文件夹里，请用 --home 指定一个可以写入的文件夹。")
                           .arg(QString::fromStdString(folder.root().string()), QString::fromStdString(why));
  // Printed before the modal box, so the text is there while the box waits.
  std::fprintf(stderr, "%s\n", qPrintable(text));
  dialogs.message(nullptr, text, {}, Dialogs::Icon::Critical);
  return 1;
}

}  // namespace tavimo::platform
