// Baked navigation meshes: read back from the blob; a mesh that is accepted is drawn and queried.

#include "fuzz/FuzzSupport.h"

#include "platform/math/Random.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshQuery.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessfuzz::Setup();
    const auto mesh = engine::NavMeshData::FromBlob({data, size}, "fuzz.navmesh");
    if (!mesh) return 0;
    (void)mesh->DebugEdges();
    (void)mesh->PolygonCount();
    const engine::NavMeshQuery query(mesh);
    const engine::Bounds& box = mesh->GetBounds();
    const engine::Vector3 from = box.Min(), to = box.Max(), centre = box.center;
    (void)query.SamplePosition(centre, 10.0f);
    (void)query.Raycast(from, to);
    (void)query.CalculatePath(from, to);
    engine::RandomSource random(1);
    (void)query.RandomPoint(random);
    (void)query.RandomPointInCircle(centre, 5.0f, random);
    return 0;
}
