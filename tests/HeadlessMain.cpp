// Test entry for suites that need windows: runs them on Qt's offscreen platform, so no display
// is needed.
#include "platform/Forms.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  TApplication Application(argc, argv, true);
  return RUN_ALL_TESTS();
}
