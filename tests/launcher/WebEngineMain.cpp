// main() of the browser tests: the engine's preparations, then one QApplication for all cases.
#include <QApplication>
#include <gtest/gtest.h>

#include "launcher/WebEngineSetup.h"

using namespace tavimo::launcher;

int main(int argc, char** argv) {
  // As the launcher starts with its own board, which most of the cases use.
  prepareWebEngine(true);
  QApplication app(argc, argv);
  webEngineApplicationMade();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
