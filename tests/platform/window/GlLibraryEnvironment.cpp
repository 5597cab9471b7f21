// Keeps SDL's video subsystem and the GL library loaded for the whole test run.
//
// Mesa keeps per-process state (driver configuration, compiler caches) in memory that its driver's own globals
// point to. Each test closes its window, and closing the last GL window unloads the driver, after which nothing
// points to that memory any more and LeakSanitizer reports it, from frames it can no longer name. Holding one
// reference for the run keeps the driver mapped, so what is left at exit is Mesa's and still reachable; every
// allocation of the engine and the window layer is still checked. It also spares each test reloading the driver.
//
// Mesa's shader disk cache is off: its writer thread may still be at work when a short test process exits, and
// LeakSanitizer's exit-time check cannot stop a thread in that state. Tests also leave the user's cache alone.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class GlLibraryEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            SDL_GL_LoadLibrary(nullptr); // failure shows in the tests, which skip with SDL's reason
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new GlLibraryEnvironment);

} // namespace
