#include "tests/support/shipped_levels.hpp"

#include <gtest/gtest.h>

namespace testing_support {

LevelsFile ShippedLevels() {
    std::string error;
    auto levels = LoadLevels(CC_CONTENT_DIR "/levels.json", error);
    EXPECT_TRUE(levels) << error;
    return levels ? *levels : LevelsFile{};
}

}  // namespace testing_support
