// Selvara: the launcher; it ends when its window closes.
#include <QApplication>

#include "BoardPaintProbe.h"
#include "Form2.h"
#include "LauncherSettings.h"
#include "Selvara.h"
#include "StartUpSetUp.h"
#include "WebEngineSetup.h"
#include "platform/ChildFolder.h"
#include "platform/CommandLine.h"
#include "platform/CrashNotice.h"
#include "platform/Dialogs.h"
#include "platform/FontConfigSetUp.h"

using namespace tavimo::launcher;
using namespace tavimo::platform;

int main(int argc, char** argv) {
  const ProgramUsage usage{"Selvara", "The launcher of Tavimo, with a message board."};
  if (const auto status = answerHelpOrVersion(argc, argv, usage)) return *status;
  const std::vector<std::string> commandLine(argv, argv + argc);
  // Has to run before the QApplication is made, because the environment variables and the graphics
  // choice it sets are meant for that start. The settings are therefore read from the raw command
  // line here, and again by Selvara later.
  prepareWebEngine(LauncherSettings::read(ProgramFolder::fromArguments(commandLine)).ownPagesOnly());
  const FontConfigSetUp fonts;
  QApplication app(argc, argv);
  // Comes before the window exists, so a main program started from it does not inherit the
  // temporary setting.
  webEngineApplicationMade();
  // Lives until main() returns; its destructor joins the thread, on the early returns below as
  // well.
  const ServiceSetUp service;
  QApplication::setApplicationName("Selvara");
  // Qt has already removed the options it handles itself, so only the remaining ones are judged.
  if (const auto status = refuseUnknownArguments(app.arguments(), usage)) return *status;

  std::vector<std::string> args;
  for (const QString& a : app.arguments()) args.push_back(a.toStdString());
  QtDialogs dialogs;
  const ProgramFolder folder = ProgramFolder::fromArguments(args);
  if (const int status = reportFolderThatCannotBeMade(folder, dialogs)) return status;
  startCrashReporting(folder, "Selvara");
  // Declared after app, so the window is destroyed while the application object still exists.
  Selvara selvara(args);
  selvara.start();
  BoardPaintProbe::installIfAsked(selvara.window().WebBrowser1);
  return app.exec();
}
