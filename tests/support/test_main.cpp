// The main() of every test binary: tests never open a real window or sound device, whoever runs them
// (ctest, a developer's shell, a debugger), unless the caller set a driver on purpose.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
