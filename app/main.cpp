// Tavimo: the main window is the program; it ends when its last window closes.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "BackgroundSetUp.h"
#include "BackingStorePrefault.h"
#include "FirstPaintProbe.h"
#include "Form1.h"
#include "ProgramStyle.h"
#include "SessionBusAddress.h"
#include "SingleCopy.h"
#include "Zoom.h"
#include "game/BoardView.h"
#include "platform/AudioSoundPlayer.h"
#include "platform/ChildFolder.h"
#include "platform/CommandLine.h"
#include "platform/CrashNotice.h"
#include "platform/Dialogs.h"
#include "platform/FontConfigSetUp.h"
#include "platform/ProgramFolder.h"
#include "platform/Random.h"

using namespace tavimo::app;
using namespace tavimo::assist;
using namespace tavimo::game;
using namespace tavimo::platform;
using namespace tavimo::playroom;

int main(int argc, char** argv) {
  const ProgramUsage usage{"Tavimo", "A box-pushing puzzle and play room for young children."};
  if (const auto status = answerHelpOrVersion(argc, argv, usage)) return *status;
  nameSessionBusWhereNoneCanBeLaunched();  // before the first thread
  const FontConfigSetUp fonts;
  // The zoom is Qt's scale factor, which must be known before the application object exists.
  const ProgramFolder folder = ProgramFolder::fromArguments(std::vector<std::string>(argv, argv + argc));
  zoom::applyBeforeStart(argc, argv, folder.file("box.ini"));
  QApplication app(argc, argv);
  QApplication::setStyle(new ProgramStyle);
  const SessionBusSetUp bus;
  QApplication::setApplicationName("Tavimo");
  if (const auto status = refuseUnknownArguments(app.arguments(), usage)) return *status;

  // Standard buttons ("确定", "取消") in Chinese.
  QTranslator qtTranslations;
  if (qtTranslations.load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(&qtTranslations);

  QtDialogs dialogs;
  if (const int status = reportFolderThatCannotBeMade(folder, dialogs)) return status;
  // A second start on the same folder brings the running copy to the front instead.
  SingleCopy single(folder.root());
  if (!single.claim()) return 0;
  startCrashReporting(folder, "Tavimo");
  AudioSoundPlayer sound;
  Random random;
  Form1 form(folder, dialogs, sound, random);
  FirstPaintProbe::installIfAsked(form.board());
  form.Form_Load();
  const BackingStorePrefault prefault(form);
  form.show();
  QObject::connect(&single, &SingleCopy::showRequested, &form, [&form] {
    // A closed main window stays closed: the piano or the trainer that lives on comes instead.
    QWidget* front = form.closed() ? nullptr : &form;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!front && w->isVisible() && !w->isHidden()) front = w;
    if (!front) return;
    if (front->isMinimized()) front->showNormal();
    front->raise();
    front->activateWindow();
  });
  if (const QString crash = lastCrashNotice(folder, "Tavimo"); !crash.isEmpty())
    dialogs.message(&form, crash, QString::fromUtf8("小提示"), Dialogs::Icon::Information);
  return app.exec();
}
