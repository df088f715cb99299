#pragma once
// A hash table of positions (boxes and the man's key cell) stored as indices into the
// caller's vector of nodes; each node has members `boxes` (BoxSet) and `key` (uint8_t).
#include <cstdint>
#include <vector>

#include "Puzzle.h"

namespace tavimo::solver {

template <class Node>
class PositionTable {
 public:
  explicit PositionTable(const std::vector<Node>& nodes) : nodes_(nodes), slots_(1 << 16, Empty) {}

  static constexpr uint32_t Empty = UINT32_MAX;

  // The slot of the node equal to (boxes, key), or the empty slot where it belongs.
  size_t find(const BoxSet& boxes, uint8_t key) const {
    const size_t mask = slots_.size() - 1;
    size_t i = size_t(boxes.hash() ^ (uint64_t(key) * 0x9E3779B97F4A7C15ull)) & mask;
    while (slots_[i] != Empty) {
      const Node& n = nodes_[slots_[i]];
      if (n.key == key && n.boxes == boxes) return i;
      i = (i + 1) & mask;
    }
    return i;
  }
  uint32_t at(size_t slot) const { return slots_[slot]; }
  // Call after appending the node to the vector; slots found before are then stale.
  void put(size_t slot, uint32_t node) {
    slots_[slot] = node;
    if (++used_ * 2 > slots_.size()) grow();
  }

 private:
  void grow() {
    std::vector<uint32_t> old(slots_.size() * 2, Empty);
    old.swap(slots_);
    for (uint32_t n : old)
      if (n != Empty) slots_[find(nodes_[n].boxes, nodes_[n].key)] = n;
  }
  const std::vector<Node>& nodes_;
  std::vector<uint32_t> slots_;
  size_t used_ = 0;
};

}  // namespace tavimo::solver
