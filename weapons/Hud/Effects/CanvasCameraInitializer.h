#pragma once
// Gives its canvas a world camera once one exists: from its start it looks for the object tagged cameraTag every
// searchRate seconds until one with a camera turns up. A canvas that already has a camera is left alone.

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/core/Behaviour.h"

#include <string>

namespace VeloranFPSRuntime::UIModules {

class CanvasCameraInitializer : public engine::Behaviour {
public:
    std::string cameraTag;
    float searchRate = 0.5f; ///< seconds between looks

    void Start() override;

    static void RegisterType();

private:
    engine::Routine Search();
    CoreModules::Coroutines::CoroutineObject<> searchCoroutine{*this};
};

} // namespace VeloranFPSRuntime::UIModules
