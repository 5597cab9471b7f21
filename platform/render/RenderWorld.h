#pragma once
// The engine's list of the render components that are switched on, and the per-frame steps of those that change by
// themselves: timelines, particles, trails and target indicators. One instance per engine:
// engine.GetService<RenderWorld>(). Components join in OnEnable and leave in OnDisable, so every list holds only
// components that are active and enabled, in the order they were switched on.
//
// Frame hooks used (FrameOrder.h; the window layer draws in the Render stage after them):
//   Animation  Timelines         timelines advance, before the animators sample
//   Render     Particles         particle systems simulate (after LateUpdate has placed their objects)
//   Render     Trails            trails take their new points and age out old ones
//   Render     TargetIndicators  target indicators are worked out from the cameras' final poses

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

namespace engine {

class Engine;
class Camera;
class Renderer;
class Light;
class ParticleSystem;
class TrailRenderer;
class DecalProjector;
class PostProcessVolume;
class PlayableDirector;
class Target;
class OffScreenIndicator;
class RenderSettings;
class TerrainSurface;

class RenderWorld {
public:
    /// Adds the per-frame steps to the engine's stages.
    explicit RenderWorld(Engine& engine);
    /// Removes the per-frame steps.
    ~RenderWorld();
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    /// The current engine's world, made on first use. Throws std::logic_error when there is no engine.
    static RenderWorld& Current();
    /// The current engine's world when it exists already, else nullptr.
    static RenderWorld* Find();

    Engine& GetEngine() const { return engine_; }

    /// The switched-on components of one kind, in the order they were switched on. The pointers are valid until the
    /// component is switched off.
    template <class T> const std::vector<T*>& All() const { return std::get<std::vector<T*>>(lists_); }
    /// Adds a component to its list (once); called from the component's OnEnable.
    template <class T> void Add(T& component) {
        auto& list = std::get<std::vector<T*>>(lists_);
        if (std::find(list.begin(), list.end(), &component) == list.end()) list.push_back(&component);
    }
    /// Takes a component off its list, keeping the order of the others; called from its OnDisable.
    template <class T> void Remove(T& component) {
        auto& list = std::get<std::vector<T*>>(lists_);
        std::erase(list, &component);
    }

private:
    void StepDirectors();
    void StepParticles();
    void StepTrails();
    void StepIndicators();

    Engine& engine_;
    std::vector<std::uint64_t> hooks_;
    std::tuple<std::vector<Camera*>, std::vector<Renderer*>, std::vector<Light*>, std::vector<ParticleSystem*>,
               std::vector<TrailRenderer*>, std::vector<DecalProjector*>, std::vector<PostProcessVolume*>,
               std::vector<PlayableDirector*>, std::vector<Target*>, std::vector<OffScreenIndicator*>,
               std::vector<RenderSettings*>, std::vector<TerrainSurface*>>
        lists_;
};

} // namespace engine
