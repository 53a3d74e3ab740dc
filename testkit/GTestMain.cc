// The test programs' main: GoogleTest's own, except that a run which selects no
// test fails. A filter that matches nothing (a renamed suite, a DISABLED_ prefix)
// would otherwise pass in no time and hide that nothing was checked. Listing the
// tests (test discovery does) selects none and is not a run.
#include <cstdio>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  if (GTEST_FLAG_GET(list_tests)) return result;
  if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
    std::fprintf(stderr, "no test matched the filter \"%s\": nothing was checked\n",
                 GTEST_FLAG_GET(filter).c_str());
    return 1;
  }
  return result;
}
