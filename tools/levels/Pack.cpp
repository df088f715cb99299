#include "Pack.h"

#include <algorithm>
#include <set>
#include <thread>

namespace {

struct Band {
  int first, last;   // level numbers
  RoomRequest room;
  double from, to;   // the part of the sorted pool the band spreads over
  int minPushes;
};

// Levels 1-10 have one box and short solutions; then the boxes, the rooms and the solutions
// grow slowly.
const Band Bands[] = {
    {1, 4, {1, 3, 6, 1, 2}, 0.0, 0.5, 1},
    {5, 10, {1, 4, 6, 3, 4}, 0.2, 0.95, 2},
    {11, 20, {2, 4, 6, 3, 5}, 0.05, 0.7, 4},
    {21, 30, {2, 5, 7, 4, 5, 26}, 0.4, 0.95, 6},
    {31, 42, {3, 5, 7, 4, 6, 26}, 0.1, 0.8, 6},
    {43, 55, {3, 6, 8, 5, 6, 30}, 0.4, 0.95, 8},
    {56, 68, {4, 6, 8, 5, 6, 28}, 0.15, 0.8, 8},
    {69, 80, {4, 6, 9, 5, 7, 32}, 0.4, 0.95, 10},
    {81, 92, {5, 6, 9, 5, 7, 32}, 0.2, 0.9, 12},
    {93, 96, {5, 7, 9, 6, 7, 36}, 0.6, 0.95, 14},
    {97, 100, {6, 7, 9, 6, 7, 36}, 0.5, 0.95, 14},
};

// Levels the solver needs many positions for would slow down the test that proves the pack.
constexpr size_t SolverBudget = 150'000;

// Candidates that leave little floor unused and whose boxes take turns.
bool worthKeeping(const Candidate& c, const Band& b) {
  if (c.solution.pushCount < b.minPushes || c.solution.nodes > SolverBudget) return false;
  if (c.boxes > 1 && c.switches <= c.boxes) return false;
  return c.touched * 10 >= c.floor * 7;
}

std::vector<Candidate> pool(const Band& band, unsigned seed, int threads) {
  const int perLevel = band.room.boxes >= 5 ? 80 : 120;
  const int attempts = perLevel * (band.last - band.first + 1) / threads + 1;
  std::vector<std::vector<Candidate>> found(static_cast<size_t>(threads));
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      std::mt19937 rng(seed * 7919u + unsigned(band.first) * 104729u + unsigned(t));
      for (int i = 0; i < attempts; ++i)
        if (auto c = makeCandidate(rng, band.room); c && worthKeeping(*c, band)) found[size_t(t)].push_back(*c);
    });
  for (auto& w : workers) w.join();
  std::vector<Candidate> all;
  std::set<LevelCells> seen;
  for (auto& f : found)
    for (auto& c : f)
      if (seen.insert(c.cells).second) all.push_back(std::move(c));
  return all;
}

// How hard a candidate feels: its moves, and three more for each time the man must go round
// to push from another side or push another box.
int difficulty(const Candidate& c) {
  return c.solution.moveCount + 3 * std::max(0, c.runs - 1) + 3 * std::max(0, c.switches - 1);
}

}  // namespace

std::vector<Candidate> buildPack(unsigned seed, int threads, std::ostream& log) {
  std::vector<Candidate> pack;
  for (const Band& band : Bands) {
    auto all = pool(band, seed, threads);
    const int n = band.last - band.first + 1;
    log << "levels " << band.first << "-" << band.last << ": " << all.size() << " candidates" << std::endl;
    if (int(all.size()) < n) {
      log << "  too few candidates" << std::endl;
      return {};
    }
    std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
      return std::pair(difficulty(a), a.solution.moveCount) < std::pair(difficulty(b), b.solution.moveCount);
    });
    // At each step of the band take, near its place in the pool, the candidate that makes most
    // of the least floor.
    std::vector<bool> taken(all.size(), false);
    std::vector<Candidate> chosen;
    const int window = std::max(1, int(all.size()) / (3 * n));
    for (int k = 0; k < n; ++k) {
      const double q = band.from + (band.to - band.from) * (n == 1 ? 0.0 : double(k) / (n - 1));
      const int at = int(q * double(all.size() - 1) + 0.5);
      int best = -1;
      for (int i = std::max(0, at - window); i <= std::min(int(all.size()) - 1, at + window); ++i) {
        if (taken[size_t(i)]) continue;
        const auto score = [&](int j) { return double(difficulty(all[size_t(j)])) / all[size_t(j)].floor; };
        if (best < 0 || score(i) > score(best)) best = i;
      }
      for (int i = 0; best < 0 && i < int(all.size()); ++i)
        if (!taken[size_t(i)]) best = i;
      taken[size_t(best)] = true;
      chosen.push_back(all[size_t(best)]);
    }
    std::stable_sort(chosen.begin(), chosen.end(), [](const Candidate& a, const Candidate& b) {
      return std::pair(difficulty(a), a.solution.moveCount) < std::pair(difficulty(b), b.solution.moveCount);
    });
    pack.insert(pack.end(), chosen.begin(), chosen.end());
  }
  return pack;
}

LevelInfo infoOf(int level, const Candidate& c) {
  return {level, c.width, c.height, c.boxes, c.floor, c.solution.moveCount, c.solution.pushCount, c.solution.moves};
}
