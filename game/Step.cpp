/*
 * Turns an arrow key into a list of cell writes without touching the position, and then plays that
 * list onto it. step() reads the cell next to the man, and for a box the one beyond; apply()
 * writes the result. A Move fits only the position it was computed from, since its codes come from
 * the cells read there.
 */
#include "Step.h"

#include "platform/Numbers.h"

using namespace tavimo::platform;

namespace tavimo::game {

namespace {

// What the man's old cell shows once he has left it; a cell that does not show him is kept.
void leave(const Position& p, Move& m) {
  const int32_t here = p.board.at(p.ManRow, p.ManCol);
  if (cell::isManOnFloor(here)) m.changes[size_t(m.changeCount++)] = {p.ManRow, p.ManCol, cell::Floor};
  else if (cell::isManOnTarget(here)) m.changes[size_t(m.changeCount++)] = {p.ManRow, p.ManCol, cell::Target};
}

}  // namespace

Move step(const Position& p, int k) {
  Move m;
  if (!dir::valid(k)) return m;
  const int dr = dir::rowStep(k), dc = dir::colStep(k);
  const int16_t nr = int16_t(p.ManRow + dr), nc = int16_t(p.ManCol + dc);
  const int32_t next = p.board.at(nr, nc);
  if (canEnter(next)) {
    m.kind = Move::Kind::Step;
    m.changes[size_t(m.changeCount++)] = {nr, nc, next == cell::Floor ? cell::manOnFloorAfter(dr, dc)
                                                                      : cell::manOnTargetAfter(dr, dc)};
  } else if (cell::isBox(next)) {
    const int16_t br = int16_t(nr + dr), bc = int16_t(nc + dc);
    const int32_t beyond = p.board.at(br, bc);
    // Nothing has been recorded yet, so this returns a refusal: a second box behind the first
    // blocks the push.
    if (!canEnter(beyond)) return m;
    m.kind = Move::Kind::Push;
    m.changes[size_t(m.changeCount++)] = {br, bc, beyond == cell::Floor ? cell::Box : cell::BoxOnTarget};
    m.changes[size_t(m.changeCount++)] = {nr, nc, next == cell::Box ? cell::manOnFloorAfter(dr, dc)
                                                                    : cell::manOnTargetAfter(dr, dc)};
    // Only crossing between floor and target counts: Box onto Target gives -1, while BoxOnTarget
    // onto Target leaves the delta at 0.
    if (next == cell::Box && beyond == cell::Target) m.boxesDelta = -1;
    if (next == cell::BoxOnTarget && beyond == cell::Floor) m.boxesDelta = 1;
  } else {
    return m;
  }
  leave(p, m);
  m.toRow = nr;
  m.toCol = nc;
  return m;
}

void apply(Position& p, const Move& m) {
  if (m.kind == Move::Kind::Refused) return;
  for (int i = 0; i < m.changeCount; ++i) {
    const CellChange& c = m.changes[size_t(i)];
    p.board.set(c.row, c.col, c.code);
  }
  p.ManRow = m.toRow;
  p.ManCol = m.toCol;
  if (m.boxesDelta != 0) p.BoxesLeft = num::add16(p.BoxesLeft, m.boxesDelta);
}

}  // namespace tavimo::game
