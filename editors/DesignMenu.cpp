/*
 * Runs two editor windows: one is built anew for each call and can change the game's design and
 * the main window's title, the other stays in the caller's pointer for reuse.
 */
#include "DesignMenu.h"

#include <QWidget>

#include "Form2.h"
#include "frmDesign.h"
#include "game/Game.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace tavimo::editors {

std::string adoptFirstDesign(Game& game, int16_t saveFlag) {
  // The flag is tested first: with any value but 2 the game is not asked, and the empty result
  // leaves the title alone.
  if (saveFlag != 2 || !game.adoptFirstDesign()) return {};
  return "是" + std::to_string(game.fileNum());  // follows FileNum even when the load failed
}

void mnuSheji_New_Run(QWidget* mainWindow, Game& game, Dialogs& dialogs) {
  frmDesign design(game.folder(), dialogs, [&game] { return int(game.fileNum()); }, mainWindow);
  design.showModal();
  const std::string title = adoptFirstDesign(game, design.SaveFlag());
  if (!title.empty()) mainWindow->setWindowTitle(QString::fromStdString(title));
}

void mnuSheji_New1_Run(std::unique_ptr<Form2>& editor, const ProgramFolder& folder,
                       Dialogs& dialogs) {
  if (!editor) editor = std::make_unique<Form2>(folder, dialogs);
  editor->showModal();
}

}  // namespace tavimo::editors
