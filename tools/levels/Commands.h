#pragma once
// The `levels` command: import and export of levels in the text notation, the solver, and the
// generator of the shipped pack. Each returns the process's exit status.
#include <ostream>
#include <string>
#include <vector>

namespace tavimo::tools {

int runLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tavimo::tools
