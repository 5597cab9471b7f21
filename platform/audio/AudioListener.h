#pragma once
// The ears of the scene, usually on the camera: 3D sounds are faded by their distance to its Transform's position
// and panned by their direction along its right vector. One listener is heard: the first of those enabled (a second
// one gets a warning). With none enabled nothing is heard, though sounds still keep time.
//
// volume and pause belong to the current engine's AudioSystem, so they hold whether or not a listener exists.

#include "platform/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    /// Master volume 0..1 of the current engine (1 at start-up); other values are limited, with a warning.
    static float GetVolume();
    static void SetVolume(float volume);
    /// While true, every source without ignoreListenerPause is held where it is (false at start-up).
    static bool GetPause();
    static void SetPause(bool pause);

    /// Joins the engine's listeners (heard unless another was enabled first).
    void OnEnable() override;
    /// Leaves them; the next enabled listener, if any, is heard from the next mix.
    void OnDisable() override;

    /// Registers the type (RegisterAudioTypes calls it).
    static void RegisterType();
};

} // namespace engine
