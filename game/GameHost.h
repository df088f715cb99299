#pragma once
// What the puzzle core asks of the window that shows it. Tests implement it with a recorder.
#include <cstdint>
#include <string>
#include <string_view>

namespace tavimo::game {

class GameHost {
 public:
  enum class Icon { Information, Critical, Praise };  // Praise: a solved level
  virtual ~GameHost() = default;

  // A level load begins: what was asked for on the old board (queued keys, a walk) is void.
  virtual void levelLoading() {}

  virtual void drawCell(int row, int col, int32_t code) = 0;         // paints one tile (DrawCell)
  virtual void playEffect(std::string_view name) = 0;                // "\sound\move.wav", asynchronously
  virtual void setTitle(const std::string& title) = 0;
  virtual void setStatus(const std::string& text) = 0;               // status bar panel 1
  virtual void setManText(int row, int col) = 0;                     // Text1 and Text2
  virtual void setAnimationRunning(bool running) = 0;                // Timer1
  virtual void setSoundChecked(bool checked) = 0;                    // mnuMain_Sound
  virtual void setMenuEnabled(bool undo, bool restart) = 0;          // mnuMain_Undo, mnuMain_Redo
  // Modal; an empty title means the program's title.
  virtual void showMessage(const std::string& text, const std::string& title, Icon icon) = 0;
  // Modal input box; "" when cancelled.
  virtual std::string askText(const std::string& prompt, const std::string& title,
                              const std::string& proposed) = 0;
};

}  // namespace tavimo::game
