#include <gtest/gtest.h>

#include <cstdlib>

// Tests that need a Qt application create it themselves (see ui/ui_test_main.cpp);
// this main only makes sure none of them ever looks for a display.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
