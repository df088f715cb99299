#pragma once
// The main window built as the program builds it, on a level drawn in text, with scripted
// dialogs and a sound player that records what it was asked to play.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "app/Form1.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"
#include "tests/game/RecordingHost.h"

struct RecordingSoundPlayer : tavimo::platform::SoundPlayer {
  std::vector<std::string> played;
  int beeps = 0;
  void play(const std::string& path) override { played.push_back(path); }
  void beep() override { ++beeps; }
};

// A room of open floor: the man can reach every cell but the box's; the box sits in a corner
// where no push can move it, so the level is never solved while the man runs about.
inline std::string openRoom(int manRow, int manCol) {
  std::vector<std::string> rows(14, std::string(16, '-'));
  rows[13][0] = '$';
  rows[0][15] = '.';
  rows[manRow - 1][manCol - 1] = '@';
  std::string text;
  for (const auto& r : rows) text += r + "\n";
  return text;
}

struct PlayRoomWindow : ::testing::Test {
  TempHome home;
  ScriptedDialogs dialogs;
  RecordingSoundPlayer sound;
  tavimo::platform::Random random;
  std::unique_ptr<tavimo::app::Form1> form;

  void open(const std::string& level) {
    writeLevel(home, 1, level);
    home.writeFile("box.ini", "[sound]\nsound=True\n");
    form = std::make_unique<tavimo::app::Form1>(home.folder(), dialogs, sound, random);
    form->Form_Load();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    form.reset();
    std::vector<QPointer<QWidget>> left;  // windows the room opened
    for (QWidget* w : QApplication::topLevelWidgets()) left.emplace_back(w);
    for (auto& w : left) delete w.data();
  }
  tavimo::game::Game& game() { return form->game(); }
  // Waits for the animation tick to publish the man's cell in the row and column boxes.
  bool published() {
    return QTest::qWaitFor([&] {
      return form->text1()->text() == QString::number(game().manRow()) &&
             form->text2()->text() == QString::number(game().manCol());
    }, 2000);
  }
};
