#pragma once
// Application-wide switches of the running engine (kept per engine).

namespace engine {

class Application {
public:
    /// Asks the engine to stop after the current frame; components get OnApplicationQuit.
    static void Quit();
    static bool IsQuitting();
    /// Frames per second the real-time loop aims for; -1 runs as fast as it can (or at the display's rate).
    static int GetTargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

} // namespace engine
