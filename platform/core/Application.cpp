#include "platform/core/Application.h"

#include "platform/core/Engine.h"

namespace engine {

int Application::targetFrameRate_ = -1;

void Application::Quit() {
    if (Engine* e = Engine::Current()) e->RequestQuit();
}

bool Application::IsQuitting() {
    Engine* e = Engine::Current();
    return e && e->IsQuitting();
}

int Application::GetTargetFrameRate() {
    return targetFrameRate_;
}
void Application::SetTargetFrameRate(int fps) {
    targetFrameRate_ = fps <= 0 ? -1 : fps;
}

} // namespace engine
