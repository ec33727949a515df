#include "platform/code_exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/error_codes.h"
#include "tests/support/code_of.h"

namespace {

// A result code keeps its negative value; a four-character code keeps its
// bits, a high first character included.
TEST(ThrowCode, ResultCodesSignExtendAndFourCharacterCodesKeepTheirBits)
{
    EXPECT_EQ(CodeOf([] { platform::ThrowCode(platform::kErrCannotZoom); }), -10003);
    EXPECT_EQ(CodeOf([] { platform::ThrowCode(platform::kCodeNilObject); }), 0x6E696C50);
    EXPECT_EQ(CodeOf([] { platform::ThrowCode(platform::FourCC {0xFFFFFFFE}); }), -2);
    const int* missing = nullptr;
    EXPECT_EQ(CodeOf([&] { platform::ThrowIfNull(missing, platform::kCodeAssertion); }), 0x61737274);
    EXPECT_EQ(CodeOf([] { platform::ThrowIfError(platform::kNoError); }), 0);
}

} // namespace
