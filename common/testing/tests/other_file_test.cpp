// The second file of the window-test main's own test program: cases that
// only the file's own run may list (test_file_main_test.cpp asks).
#include <gtest/gtest.h>

TEST(OtherFile, RunsWithItsFile) {}

TEST(SharedSuite, CaseOfTheOtherFile) {}
