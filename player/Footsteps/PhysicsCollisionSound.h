#pragma once
// Impact sounds of a loose physics object: on each contact the first event whose band holds the squared contact
// speed (m²/s², both ends included) plays its clip once at its volume.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector2.h"

#include <memory>
#include <vector>

namespace VeloranFPSRuntime::SystemModules {

class PhysicsCollisionSound : public engine::Behaviour {
public:
    struct CollisionEvent {
        std::shared_ptr<engine::AudioClip> clip;
        float volume = 1.0f;      ///< volume scale of the one-shot
        engine::Vector2 velocity; ///< (lowest, highest) squared contact speed
        CollisionEvent() = default;
        CollisionEvent(std::shared_ptr<engine::AudioClip> c, float v, engine::Vector2 band)
            : clip(std::move(c)), volume(v), velocity(band) {}
        static void RegisterType();
    };

    std::vector<CollisionEvent> collisionEvents;

    /// Finds the audio source.
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// The event that a contact at this squared speed plays, or none.
    const CollisionEvent* FindEvent(float squaredSpeed) const;

    const std::vector<CollisionEvent>& GetCollisionEvents() const { return collisionEvents; }
    void SetCollisionEvents(std::vector<CollisionEvent> value) { collisionEvents = std::move(value); }
    engine::AudioSource* GetAudioSource() const { return audioSource.Get(); }

    static void RegisterType();

private:
    engine::Handle<engine::AudioSource> audioSource;
};

} // namespace VeloranFPSRuntime::SystemModules
