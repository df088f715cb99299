#pragma once
// The column box's secret: the level back as it was loaded (boxes and man on their start
// cells), while the move counter and the title keep what they show.
class Game;

void restoreLoadedLevel(Game& game);
