// main() of the browser tests: the engine's preparations, then one QApplication for all cases.
#include <QApplication>
#include <gtest/gtest.h>

#include "launcher/WebEngineSetup.h"

using namespace tavimo::launcher;

int main(int argc, char** argv) {
  prepareWebEngine();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
