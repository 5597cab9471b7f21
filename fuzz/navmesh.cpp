// Baked navigation meshes: read back from the blob; a mesh that is accepted is drawn and queried. The checksum at
// the end is written afresh over the mutated bytes, so the fuzzer reaches the checks behind it, as a made file
// would.

#include "fuzz/FuzzSupport.h"

#include "platform/math/Random.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshQuery.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessfuzz::Setup();
    std::vector<std::uint8_t> blob(data, data + size);
    if (blob.size() >= 8) {
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (std::size_t i = 0; i + 8 < blob.size(); ++i) {
            h ^= blob[i];
            h *= 0x100000001b3ull;
        }
        std::memcpy(blob.data() + blob.size() - 8, &h, 8);
    }
    const auto mesh = engine::NavMeshData::FromBlob(blob, "fuzz.navmesh");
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
