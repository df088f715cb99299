#pragma once
// A GameHost that records what the puzzle core asks for, and helpers to write tests as levels
// drawn in text and moves in the usual notation ("RRdL": l u r d, upper case for a push).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempHome.h"
#include "game/Game.h"
#include "game/LevelFile.h"
#include "game/LevelText.h"

struct RecordingHost : tavimo::game::GameHost {
  std::vector<std::string> effects, titles, statuses, messages, messageTitles;
  std::vector<std::string> answers;  // for askText, in order
  std::vector<std::tuple<int, int, int32_t>> cells;
  bool animation = false, soundChecked = false, undoEnabled = true, restartEnabled = true;
  int textRow = -1, textCol = -1;

  void drawCell(int r, int c, int32_t code) override { cells.emplace_back(r, c, code); }
  void playEffect(std::string_view n) override { effects.emplace_back(n); }
  void setTitle(const std::string& t) override { titles.push_back(t); }
  void setStatus(const std::string& t) override { statuses.push_back(t); }
  void setManText(int r, int c) override { textRow = r, textCol = c; }
  void setAnimationRunning(bool on) override { animation = on; }
  void setSoundChecked(bool on) override { soundChecked = on; }
  void setMenuEnabled(bool u, bool r) override { undoEnabled = u, restartEnabled = r; }
  void showMessage(const std::string& t, const std::string& title, Icon) override {
    messages.push_back(t);
    messageTitles.push_back(title);
  }
  std::string askText(const std::string&, const std::string&, const std::string&) override {
    if (answers.empty()) return {};
    std::string a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
};

// Reaches into the game for states that play would take too long to set up.
struct GameProbe {
  static tavimo::game::Board& board(tavimo::game::Game& g) { return g.position_.board; }
  static void setMoveCount(tavimo::game::Game& g, int16_t n) { g.MoveCount = n; }
};

inline tavimo::game::LevelCells cellsOf(const std::string& text) {
  const tavimo::game::LevelFromText l = tavimo::game::levelFromText(text, 1, 1);
  EXPECT_TRUE(l.ok) << l.error;
  return l.cells;
}

// Writes a level drawn in text as level n of the folder (top-left of the board).
inline void writeLevel(TempHome& home, int n, const std::string& text) {
  std::filesystem::create_directories(home.path("BBK"));
  ASSERT_TRUE(tavimo::game::writeLevelFile(home.path("BBK/BOX" + std::to_string(n) + ".bbk"),
                                           cellsOf(text)));
}

// Plays moves; each letter must be a successful step, upper case a push. Returns "" or the fault.
inline std::string play(tavimo::game::Game& g, const std::string& moves) {
  for (size_t i = 0; i < moves.size(); ++i) {
    const char m = moves[i];
    const int key = (m == 'l' || m == 'L')   ? tavimo::game::dir::Left
                    : (m == 'u' || m == 'U') ? tavimo::game::dir::Up
                    : (m == 'r' || m == 'R') ? tavimo::game::dir::Right
                                             : tavimo::game::dir::Down;
    const int before = g.moveCount();
    const int prevRow = g.manRow(), prevCol = g.manCol();
    g.MoveMan(key);
    if (g.moveCount() == 0) return "";  // the level was solved and the next one loaded
    if (g.moveCount() != before + 1 || (g.manRow() == prevRow && g.manCol() == prevCol))
      return "move " + std::to_string(i) + " ('" + m + "') was refused";
    const bool push = g.lastWasPush() != 0;
    if (push != bool(std::isupper(static_cast<unsigned char>(m))))
      return "move " + std::to_string(i) + " ('" + m + "') " + (push ? "pushed" : "did not push");
  }
  return "";
}
