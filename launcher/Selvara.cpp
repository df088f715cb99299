#include "Selvara.h"

#include <QCoreApplication>
#include <QDir>

#include "Form2.h"
#include "LocalService.h"
#include "MainProgramStarter.h"
#include "WebEngineSetup.h"
#include "platform/CrashNotice.h"

using namespace tavimo::platform;

namespace tavimo::launcher {

Selvara::Selvara(const std::vector<std::string>& args)
    : folder_(ProgramFolder::fromArguments(args)),
      homeGiven_(!homeArgument(args).empty()),
      settings_(LauncherSettings::read(folder_)) {}

Selvara::~Selvara() = default;

void Selvara::start() {
  LauncherTargets targets{QUrl(settings_.BoardHomePage.trimmed()), settings_.SpeechHost,
                          settings_.SpeechClientId, settings_.SpeechToken};
  QUrl ownOrigin;  // where the built-in service answers, once it listens
  if (isBuiltin(settings_.BoardHomePage) || isBuiltin(settings_.SpeechHost)) {
    service_ = std::make_unique<LocalService>(QString::fromStdString(folder_.writable("board.db").string()));
    const bool listening = service_->listen();
    if (listening) ownOrigin = service_->boardUrl();
    if (isBuiltin(settings_.BoardHomePage)) targets.boardHomePage = listening ? service_->boardUrl() : QUrl();
    if (isBuiltin(settings_.SpeechHost)) {
      targets.speechHost = listening ? service_->speechHost() : QString();
      targets.speechToken = service_->speechToken();
    }
  }

  // Tavimo lies beside the launcher's executable; the program folder goes on only when chosen.
  const QString exeFolder = QString::fromStdString(ProgramFolder::executableFolder().string());
  const QString home = homeGiven_ ? QString::fromStdString(folder_.root().string()) : QString();
  window_ = std::make_unique<Form2>(targets, MainProgramStarter(exeFolder, home));
  // A renderer without a sandbox of its own may only ever see the launcher's own pages.
  if (pagesRunInLauncher()) window_->keepBrowserTo(ownOrigin);
  window_->Form_Load();
  // The engine starts its renderer now; the board is got ready meanwhile, before the first
  // request can be taken.
  QString trouble;
  if (service_) {
    service_->serve();
    trouble = service_->error();
  }
  // The launcher shows no modal boxes: an unexpected end last time is told in its notice panel.
  const QString crash = lastCrashNotice(folder_, "Selvara");
  if (!crash.isEmpty()) trouble = trouble.isEmpty() ? crash : trouble + "\n\n" + crash;
  if (!trouble.isEmpty()) window_->showNotice(trouble);
  window_->show();
}

}  // namespace tavimo::launcher
