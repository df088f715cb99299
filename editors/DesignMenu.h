#pragma once
// The two items of the main window's "设计" menu.
#include <cstdint>
#include <memory>
#include <string>

namespace tavimo::game { class Game; }
namespace tavimo::platform { class Dialogs; class ProgramFolder; }
class QWidget;

namespace tavimo::editors {

class Form2;

// After the designer has closed: a level saved while none was loaded (FileNum 0) becomes level 1
// on the board. Returns the title the main window then shows ("是1"), or "" when nothing changed.
std::string adoptFirstDesign(game::Game& game, int16_t saveFlag);

// "新的想法": the designer, modal with the main window as owner, then adoptFirstDesign.
void mnuSheji_New_Run(QWidget* mainWindow, game::Game& game, platform::Dialogs& dialogs);

// "设计关卡": the map editor, modal and without owner. It is made at the first use and kept in
// `editor` so that it keeps its painting switch from one opening to the next.
void mnuSheji_New1_Run(std::unique_ptr<Form2>& editor, const platform::ProgramFolder& folder,
                       platform::Dialogs& dialogs);

}  // namespace tavimo::editors
