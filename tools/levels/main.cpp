/*
 * Hands the arguments after the program name to runLevelsCommand and returns its result as the
 * exit code.
 */
#include <iostream>

#include "Commands.h"

using namespace tavimo::tools;

int main(int argc, char** argv) {
  return runLevelsCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
