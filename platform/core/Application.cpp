/*
 * Forwards quitting to the current engine, doing nothing when there is none, and stores the target
 * frame rate per engine.
 */
#include "platform/core/Application.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineContext.h"

namespace engine {

namespace {
PerEngine<int> targetFrameRate{-1};
} // namespace

void Application::Quit() {
    if (Engine* e = Engine::Current()) e->RequestQuit();
}

bool Application::IsQuitting() {
    Engine* e = Engine::Current();
    return e && e->IsQuitting();
}

int Application::GetTargetFrameRate() {
    return targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    // Zero and negative rates all become -1, so setting 0 reads back as -1.
    targetFrameRate = fps <= 0 ? -1 : fps;
}

} // namespace engine
