// Loading a generated 2,000-object scene: 400 roots with 4 children each, every object with a transform and two
// components of a few fields, with references across the file.

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/serialization/JsonFile.h"
#include "platform/serialization/PlatformTypes.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/serialization/SceneWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {
using namespace engine;

constexpr int kRoots = 400;
constexpr int kChildren = 4;
constexpr int kObjects = kRoots * (kChildren + 1);

class Patrol : public Behaviour {
public:
    float speed = 2.0f;
    int waypoints = 4;
    Vector3 offset;
    std::string route = "loop";
    Handle<Transform> next;
};

class Health : public Behaviour {
public:
    float maxHealth = 100.0f;
    float regen = 0.0f;
    bool invulnerable = false;
    Handle<GameObject> owner;
};

void RegisterTypes() {
    RegisterPlatformTypes();
    auto p = TypeRegistry::Register<Patrol, Behaviour>("Patrol", "Bench.Patrol");
    TESS_FIELD(p, speed);
    TESS_FIELD(p, waypoints);
    TESS_FIELD(p, offset);
    TESS_FIELD(p, route);
    TESS_FIELD(p, next);
    auto h = TypeRegistry::Register<Health, Behaviour>("Health", "Bench.Health");
    TESS_FIELD(h, maxHealth);
    TESS_FIELD(h, regen);
    TESS_FIELD(h, invulnerable);
    TESS_FIELD(h, owner);
}

/// Object n has id 3n + 1, its components 3n + 2 and 3n + 3; each patrols toward the next object.
Json MakeObject(int n, int rootId) {
    const int id = 3 * n + 1;
    Json o = Json::object();
    o["id"] = id;
    o["name"] = "Object" + std::to_string(n);
    o["layer"] = n % 8;
    o["transform"] = {
        {"position", {n * 0.5, 0.0, n * 0.25}}, {"rotation", {0.0, (n * 7) % 360, 0.0}}, {"scale", {1.0, 1.0, 1.0}}};
    Json patrol = {{"type", "Patrol"},
                   {"id", id + 1},
                   {"fields",
                    {{"speed", 1.5 + n % 3},
                     {"waypoints", n % 10},
                     {"offset", {0.0, 1.0, 0.0}},
                     {"route", "route" + std::to_string(n % 16)},
                     {"next", {{"$ref", 3 * ((n + 1) % kObjects) + 1}}}}}};
    Json health = {{"type", "Health"},
                   {"id", id + 2},
                   {"fields", {{"maxHealth", 50 + n % 50}, {"regen", 0.5}, {"owner", {{"$ref", rootId}}}}}};
    o["components"] = Json::array({patrol, health});
    o["children"] = Json::array();
    return o;
}

std::string MakeScene() {
    Json objects = Json::array();
    int n = 0;
    for (int r = 0; r < kRoots; ++r) {
        const int rootId = 3 * n + 1;
        Json root = MakeObject(n++, rootId);
        for (int c = 0; c < kChildren; ++c)
            root["children"].push_back(MakeObject(n++, rootId));
        objects.push_back(std::move(root));
    }
    return JsonFile::Dump(Json{{"objects", std::move(objects)}});
}

/// The scene file, written once to the temp folder and removed at exit.
const std::filesystem::path& SceneFile() {
    struct File {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("bench_scene_" + std::to_string(::getpid()) + ".scene.json");
        File() { std::ofstream(path, std::ios::binary) << MakeScene(); }
        ~File() { std::filesystem::remove(path); }
    };
    static const File file;
    return file.path;
}

struct Fixture {
    Fixture() {
        Log::SetStderrEnabled(false);
        RegisterTypes();
        source = std::make_shared<SceneFileSource>(SceneFile());
        engine.GetSceneManager().AddScene("Bench", source);
    }
    Engine engine{EngineConfig{true, 1.0f / 60.0f, 1}};
    std::shared_ptr<SceneFileSource> source;
};

/// The whole load: read and parse, make objects and components, set fields, resolve references, Awake and
/// OnEnable (and the previous load's objects destroyed first).
void BM_LoadScene(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.engine.GetSceneManager().LoadSceneNow("Bench");
        benchmark::DoNotOptimize(f.engine.GameObjectCount());
    }
    if (f.engine.GameObjectCount() != kObjects || !f.source->GetReport().Ok())
        state.SkipWithError("the generated scene did not load cleanly");
    state.counters["objects"] = benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

/// Only the reading and parsing (SceneSource::Prepare, the part an asynchronous load spreads over frames).
void BM_ParseScene(benchmark::State& state) {
    Fixture f;
    float progress = 0.0f;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.source->Prepare(progress));
    state.counters["objects"] = benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ParseScene)->Unit(benchmark::kMillisecond);

/// Writing the loaded scene back to JSON (not to disk).
void BM_WriteScene(benchmark::State& state) {
    Fixture f;
    f.engine.GetSceneManager().LoadSceneNow("Bench");
    const SceneWriter writer;
    for (auto _ : state) {
        WriteResult out = writer.WriteScene(f.engine.GetSceneManager().GetActiveScene(), "bench", &f.source->GetIds());
        benchmark::DoNotOptimize(out.json);
    }
    state.counters["objects"] = benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WriteScene)->Unit(benchmark::kMillisecond);

} // namespace
