#pragma once
// Presses the hint again and again on a game, playing each one's steps through the game's own
// moves, until the level's end message comes.
#include <gtest/gtest.h>

#include "assist/Hint.h"
#include "tests/game/RecordingHost.h"

struct HintRun {
  bool solved = false;
  int moves = 0, pushes = 0;
  std::string failure;  // why a hint could not be played
};

// With remember, the hints share one planner as the window's do; without, each searches afresh.
inline HintRun solveWithHints(tavimo::game::Game& game, RecordingHost& host, bool remember = true) {
  tavimo::assist::HintPlanner planner;
  HintRun run;
  const size_t messages = host.messages.size();
  for (int hints = 0; hints < 1000 && host.messages.size() == messages; ++hints) {
    const tavimo::assist::Hint h =
        remember ? planner.next(game.position()) : tavimo::assist::findHint(game.position());
    tavimo::game::WalkPath steps;
    if (h.kind != tavimo::assist::Hint::Kind::Push) {
      run.failure = "hint " + std::to_string(hints + 1) + " is no push";
      return run;
    }
    if (!hintSteps(game.position(), h.push, steps)) {
      run.failure = "hint " + std::to_string(hints + 1) + " cannot be walked";
      return run;
    }
    for (size_t i = 1; i < steps.size(); ++i) game.MoveMan(steps[i]);
    run.moves += int(steps.size()) - 1;
    ++run.pushes;
  }
  run.solved = host.messages.size() == messages + 1;
  return run;
}
