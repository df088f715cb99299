#pragma once
// The puzzle's seven sound effects, each a short recipe of partials and filtered noise.
#include <string>
#include <utility>
#include <vector>

#include "Synth.h"

namespace tavimo::tools {

namespace effects {

synth::Buffer step();     // move.wav: a soft wooden tap
synth::Buffer push();     // pushbox.wav: a low scrape ending in a thump
synth::Buffer refuse();   // nomove.wav: a gentle low boop
synth::Buffer solved();   // over.wav: a happy rising arpeggio
synth::Buffer click();    // click.wav: a tiny tick
synth::Buffer undo();     // backbox.wav: a quick downward glide
synth::Buffer restart();  // retry.wav: a short upward whoosh

// File name and sound of every effect, in the order of the effect table.
std::vector<std::pair<std::string, synth::Buffer>> all();

}  // namespace effects

}  // namespace tavimo::tools
