#pragma once
// Starts the main program Tavimo, the launcher's sibling executable, as a process of its own.
// The launcher neither waits for it nor keeps anything of it; every call starts one more.
#include <QString>
#include <QStringList>

namespace tavimo::launcher {

struct StartResult {
  bool ok = true;
  QString error;  // for the user; empty when ok
};

class MainProgramStarter {
 public:
  // folder: where Tavimo lies (the launcher's own folder). home: the program folder to pass on
  // as "--home", or empty when the launcher was given none.
  MainProgramStarter(QString folder, QString home);

  QString program() const;
  QStringList arguments() const;
  StartResult start() const;

 private:
  QString folder_;
  QString home_;
};

}  // namespace tavimo::launcher
