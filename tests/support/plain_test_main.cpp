/*
 * Runs the GoogleTest tests linked into the program, with the shared sanitizer settings.
 */
#include <gtest/gtest.h>

#include "tests/support/sanitizer_options.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
