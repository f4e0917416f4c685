#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_import_ui.h"

namespace delvaris::test {

// A reader that stopped: no map, and exactly the one message expected.
inline void ExpectFailure(const ReaderRun& r, const std::string& message) {
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.messageCount(), 1u);
  EXPECT_EQ(r.message(), message);
}

}  // namespace delvaris::test
