// main() of the window tests: one QApplication for all cases.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tavimo");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
