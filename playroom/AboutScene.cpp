#include "AboutScene.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/Numbers.h"

using namespace tavimo::platform;

namespace tavimo::playroom {

namespace {

constexpr std::array<int32_t, 49> Start = {
    0, 1, 1, 1, 1, 0,  0,  //
    0, 1, 2, 2, 1, 1,  1,  //
    1, 1, 2, 4, 3, 57, 1,  //
    1, 2, 4, 1, 4, 2,  1,  //
    1, 2, 2, 4, 2, 1,  1,  //
    1, 1, 1, 2, 2, 1,  0,  //
    0, 0, 1, 1, 1, 1,  0,  //
};

struct Change {
  int row, col;
  int32_t code;
};
struct Frame {
  Change changes[3];
  int count;
};

// Frame n's changes, applied in the order listed.
constexpr Frame FrameTable[AboutScene::Frames] = {
    {{{3, 4, 7}, {3, 5, 53}, {3, 6, 2}}, 3},   // pushes the box left onto the target
    {{{3, 3, 3}, {3, 4, 53}, {3, 5, 2}}, 3},   // on to (3,3)
    {{{3, 4, 4}, {2, 4, 55}}, 2},              // steps up
    {{{2, 3, 53}, {2, 4, 2}}, 2},              // steps left
    {{{2, 3, 2}, {3, 3, 57}, {4, 3, 7}}, 3},   // pushes it down onto the target
    {{{3, 3, 2}, {4, 3, 57}, {5, 3, 3}}, 3},   // on to (5,3)
    {{{4, 3, 4}, {4, 2, 53}}, 2},              // steps left
    {{{4, 2, 2}, {5, 2, 57}}, 2},              // steps down
    {{{5, 2, 2}, {5, 3, 51}, {5, 4, 7}}, 3},   // pushes it right onto the target
    {{{5, 3, 2}, {5, 4, 51}, {5, 5, 3}}, 3},   // on to (5,5)
    {{{5, 4, 4}, {6, 4, 57}}, 2},              // steps down
    {{{6, 4, 2}, {6, 5, 51}}, 2},              // steps right
    {{{6, 5, 2}, {5, 5, 55}, {4, 5, 7}}, 3},   // pushes it up onto the target
    {{{5, 5, 2}, {4, 5, 55}, {3, 5, 3}}, 3},   // on to (3,5), its start
    {{{4, 5, 4}, {4, 6, 51}}, 2},              // steps right
    {{{4, 6, 2}, {3, 6, 55}}, 2},              // steps up to his start; the loop begins again
};

}  // namespace

void AboutScene::reset() {
  cells_ = Start;
  counter_ = "0";
}

void AboutScene::advance() {
  const double n = num::leadingNumber(counter_) + 1;
  counter_ = std::to_string(int(n));
  if (n >= 1 && n <= Frames) {
    const Frame& f = FrameTable[int(n) - 1];
    for (int i = 0; i < f.count; ++i) set(f.changes[i].row, f.changes[i].col, f.changes[i].code);
    if (n == Frames) counter_ = "0";
  }
}

int aboutInterval(const std::string& answer, int current) {
  std::string_view text = answer.empty() ? std::string_view("300") : std::string_view(answer);
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return current;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (text.front() == '+') text.remove_prefix(1);
  // The whole answer must be a number ("12abc" is as wrong as "abc"), read the same in every locale.
  double v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return current;
  const double ms = num::roundHalfEven(v);
  return (ms > 0 && ms < 1000) ? int(ms) : current;
}

}  // namespace tavimo::playroom
