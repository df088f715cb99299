#include <iostream>

#include "Commands.h"

int main(int argc, char** argv) {
  return runLevelsCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
