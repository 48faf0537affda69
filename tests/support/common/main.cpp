#include <cstdlib>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
  // The game speaks the system's language, and the tests read its English texts whatever the machine's.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  setenv("LANG", "C.UTF-8", 1);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
