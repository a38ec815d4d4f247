// The main of the test programs: Google Test, run inside the seams' headless start.
#include "seams/TestSeams.h"
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return plat::testing::runTests(argc, argv, [] { return RUN_ALL_TESTS(); });
}
