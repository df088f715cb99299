/*
 * Stands in for the window when a Game runs without one: it keeps no state and its drawing and
 * status calls do nothing, so results must be checked on the Game itself.
 */
#pragma once
// A GameHost that shows nothing and cancels every question.
#include "game/GameHost.h"

struct QuietHost : tavimo::game::GameHost {
  void drawCell(int, int, int32_t) override {}
  void playEffect(std::string_view) override {}
  void setTitle(const std::string&) override {}
  void setStatus(const std::string&) override {}
  void setManText(int, int) override {}
  void setAnimationRunning(bool) override {}
  void setSoundChecked(bool) override {}
  void setMenuEnabled(bool, bool) override {}
  void showMessage(const std::string&, const std::string&, Icon) override {}
  std::string askText(const std::string&, const std::string&, const std::string&) override {
    return {};
  }
};
