// The game-flow picture test draws through SDL's offscreen driver in this process: keep the GL library loaded for
// the whole run, as the window layer's own tests do (see that file for why).
#include "tests/platform/window/GlLibraryEnvironment.cpp"
