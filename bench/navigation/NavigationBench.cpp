// Costs of the navigation layer against the libraries under it, on the same work in the same run:
//   - 50 agents walking a 100 m level, stepped through NavMeshAgent components and NavigationWorld, against the
//     same DetourCrowd stepped directly (with the same arrival handling and position copy-out);
//   - building the 100 m level with obstacles through NavMeshBuilder, against the same Recast pipeline called
//     directly on prepared arrays.
// The ratio of each pair is the layer's overhead.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

// Level() makes the geometry once and LevelMesh() bakes it once, and both keep the result in a
// static, so cases share the same input. The three agent cases walk 50 agents over that mesh:
// through NavigationWorld alone, through whole engine frames, and through a hand-driven dtCrowd.
// They take their destinations from LegEnd() and renew them at the same steps. The two build cases
// turn the same geometry into a mesh on each iteration, one through NavMeshBuilder and one through
// DirectTile(), which runs Recast for a single tile and hands the data to a Detour mesh.
constexpr int kAgents = 50;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kStepsPerLeg = 600; // new destinations every 10 s of walking
constexpr int kLegs = 6;          // every agent case runs exactly these steps, so all see the same walk

/// A 100 m x 100 m floor of 1 m quads with 200 boxes on it: low ones to step on, tall ones to walk round.
const NavMeshGeometry& Level() {
    static const NavMeshGeometry level = [] {
        NavMeshGeometry g;
        for (int z = 0; z < 100; ++z)
            for (int x = 0; x < 100; ++x) {
                const float x0 = static_cast<float>(x), z0 = static_cast<float>(z);
                // Both triangles are wound so that their normals point up; with the opposite
                // winding the slope test in rcMarkWalkableTriangles would leave the floor
                // unwalkable.
                g.AddTriangle({x0, 0, z0}, {x0, 0, z0 + 1}, {x0 + 1, 0, z0 + 1});
                g.AddTriangle({x0, 0, z0}, {x0 + 1, 0, z0 + 1}, {x0 + 1, 0, z0});
            }
        // The fixed seed gives the same boxes on every run, so timings stay comparable.
        RandomSource r(2024);
        for (int i = 0; i < 200; ++i) {
            // Boxes 0, 4, 8 and so on are 0.3 m high, under the 0.4 m climb set in DirectTile, so
            // they can be stepped on. The rest are at least 1 m high and must be walked round.
            const Vector3 size{r.Range(1.0f, 4.0f), i % 4 == 0 ? 0.3f : r.Range(1.0f, 3.0f), r.Range(1.0f, 4.0f)};
            // Keep the agents' lanes (z near 10 + 1.6 k) mostly open so they walk rather than queue.
            const Vector3 at{r.Range(25.0f, 75.0f), size.y * 0.5f, r.Range(5.0f, 95.0f)};
            // Centres lie between x = 25 and 75 and half widths reach 2 m at most, so the boxes
            // stay within 23 to 77 and leave the lane ends at x = 5 and 95 clear.
            g.AddBox(Matrix4x4::Identity(), at, size);
        }
        return g;
    }();
    return level;
}

const std::shared_ptr<NavMeshData>& LevelMesh() {
    // The agent cases first call this before their timed loops, so the build is never part of a
    // step's time.
    static const std::shared_ptr<NavMeshData> mesh = NavMeshBuilder::Build(Level(), {}, "bench level");
    return mesh;
}

// Even legs end at x = 95 and odd ones at x = 5, while z depends on the agent alone: agent 0 keeps
// to z = 10 and agent 49 to z = 88.4.
Vector3 LegEnd(int agent, int leg) {
    const float z = 10.0f + 1.6f * static_cast<float>(agent);
    return {leg % 2 == 0 ? 95.0f : 5.0f, 0.0f, z};
}

// ---------------------------------------------------------------- agents

/// Argument: 1 turns the Transforms toward the velocity as well (the default), 0 writes positions only.
void BM_AgentsThroughComponents(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    NavigationWorld& world = engine.GetService<NavigationWorld>();
    world.SetNavMesh(LevelMesh());
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        GameObject* go = GameObject::Create("Agent");
        // This is where odd legs end, so leg 0 sends every agent toward the far side.
        go->GetTransform().SetPosition({5.0f, 0.0f, LegEnd(i, 1).z});
        agents.push_back(go->AddComponent<NavMeshAgent>());
        agents.back()->updateRotation = state.range(0) != 0;
    }
    int step = 0;
    for (auto _ : state) {
        // True at steps 0, 600, 1200 and so on up to 3000, which gives legs 0 to 5. The requests
        // are made inside the timed loop, here and in the other agent cases.
        if (step % kStepsPerLeg == 0)
            for (int i = 0; i < kAgents; ++i)
                agents[i]->SetDestination(LegEnd(i, step / kStepsPerLeg));
        // Stepping the world directly leaves the rest of the engine frame out of the measurement.
        world.Step(kStep);
        ++step;
    }
    benchmark::DoNotOptimize(agents[0]->GetTransform().GetPosition());
}
BENCHMARK(BM_AgentsThroughComponents)->Arg(1)->Arg(0)->Iterations(kStepsPerLeg* kLegs)->Unit(benchmark::kMicrosecond);

/// The same as above through whole engine frames (the navigation step is one hook of the frame).
void BM_AgentsThroughEngineFrames(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    engine.GetService<NavigationWorld>().SetNavMesh(LevelMesh());
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        GameObject* go = GameObject::Create("Agent");
        go->GetTransform().SetPosition({5.0f, 0.0f, LegEnd(i, 1).z});
        agents.push_back(go->AddComponent<NavMeshAgent>());
    }
    int step = 0;
    for (auto _ : state) {
        if (step % kStepsPerLeg == 0)
            for (int i = 0; i < kAgents; ++i)
                agents[i]->SetDestination(LegEnd(i, step / kStepsPerLeg));
        // The same step length as in the case above, so the extra time is what the rest of the
        // frame costs.
        engine.Step(kStep);
        ++step;
    }
    benchmark::DoNotOptimize(agents[0]->GetTransform().GetPosition());
}
BENCHMARK(BM_AgentsThroughEngineFrames)->Iterations(kStepsPerLeg* kLegs)->Unit(benchmark::kMicrosecond);

void BM_AgentsDirectCrowd(benchmark::State& state) {
    // Borrowed from the shared static mesh, so this case must not free it; the crowd and query
    // below are its own and are freed at the end.
    dtNavMesh* nav = &LevelMesh()->Detour();
    dtCrowd* crowd = dtAllocCrowd();
    // The second argument is the largest agent radius the crowd accepts, so it must not be less
    // than p.radius below.
    crowd->init(NavigationWorld::kInitialCapacity, 0.5f, nav);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(nav, 4096);
    dtQueryFilter filter;
    // Only polygons with flag bit 1 set pass, so a target cannot snap to one without it.
    filter.setIncludeFlags(1);
    // Half sizes of the search box: a target finds polygons up to 1 m away sideways and 2 m up or
    // down.
    const float extents[3] = {1.0f, 2.0f, 1.0f};
    dtCrowdAgentParams p{};
    p.radius = 0.5f;
    p.height = 2.0f;
    p.maxAcceleration = 8.0f;
    // At 3.5 m/s a 10 s leg covers about 35 m of the 90 m between the lane ends, so agents are
    // still walking when the next leg turns them round.
    p.maxSpeed = 3.5f;
    p.collisionQueryRange = 6.0f;
    p.pathOptimizationRange = 15.0f;
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    std::vector<int> ids;
    for (int i = 0; i < kAgents; ++i) {
        const float at[3] = {5.0f, 0.0f, LegEnd(i, 1).z};
        ids.push_back(crowd->addAgent(at, &p));
    }
    std::vector<float> positions(kAgents * 3);
    int step = 0;
    for (auto _ : state) {
        if (step % kStepsPerLeg == 0)
            for (int i = 0; i < kAgents; ++i) {
                const Vector3 end = LegEnd(i, step / kStepsPerLeg);
                const float target[3] = {end.x, end.y, end.z};
                // Zero is Detour's invalid reference. It stays zero when no polygon is near, and
                // requestMoveTarget then refuses the request.
                dtPolyRef ref = 0;
                float nearest[3];
                query->findNearestPoly(target, extents, &filter, &ref, nearest);
                crowd->requestMoveTarget(ids[i], ref, nearest);
            }
        crowd->update(kStep, nullptr);
        for (int i = 0; i < kAgents; ++i) {
            const dtCrowdAgent* ag = crowd->getAgent(ids[i]);
            // Runs after the update, so the corners and position are those of this step. Agents
            // whose path is still pending, or who have already been stopped, are skipped.
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
                // The same stop rule as the component: within 5 cm of the end of the path.
                float left = 1e9f;
                // With no corners left, the straight distance to the corridor's target is what
                // remains. Otherwise the legs are added up, but only if the last corner is the
                // path's end: 0.02 m to the first corner plus 0.02 m to the last makes 0.04 m, and
                // the agent stops. When the corners do not reach the end, left stays at 1e9 and
                // the agent walks on.
                if (ag->ncorners == 0)
                    left = dtVdist(ag->npos, ag->corridor.getTarget());
                else if (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) {
                    left = dtVdist(ag->npos, ag->cornerVerts);
                    for (int c = 1; c < ag->ncorners; ++c)
                        left += dtVdist(&ag->cornerVerts[(c - 1) * 3], &ag->cornerVerts[c * 3]);
                }
                if (left <= 0.05f) crowd->resetMoveTarget(ids[i]);
            }
            dtVcopy(&positions[static_cast<std::size_t>(i) * 3], ag->npos);
        }
        ++step;
    }
    benchmark::DoNotOptimize(positions.data());
    dtFreeNavMeshQuery(query);
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_AgentsDirectCrowd)->Iterations(kStepsPerLeg* kLegs)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- build

void BM_BuildThroughBuilder(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    const NavMeshGeometry& level = Level();
    for (auto _ : state) {
        // The mesh is released at the end of each iteration, so freeing it is timed here as it is
        // in the direct case.
        auto mesh = NavMeshBuilder::Build(level, {}, "bench level");
        benchmark::DoNotOptimize(mesh.get());
    }
}
BENCHMARK(BM_BuildThroughBuilder)->Unit(benchmark::kMillisecond);

/// One tile of the direct pipeline; returns Detour tile data or nullptr for an empty tile.
unsigned char* DirectTile(rcContext& ctx, const rcConfig& base, const std::vector<float>& verts,
                          const std::vector<int>& tris, const std::vector<unsigned char>& areas, int tx, int tz,
                          int& size) {
    rcConfig cfg = base;
    const float tw = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // Each tile is widened by the border on all four sides so that erosion and regions see the
    // neighbouring geometry. With a border of 5 cells, tile 1 of size T covers cells T - 5 to 2T +
    // 5. The y bounds stay those of the whole level.
    cfg.bmin[0] = base.bmin[0] + static_cast<float>(tx) * tw - border;
    cfg.bmin[2] = base.bmin[2] + static_cast<float>(tz) * tw - border;
    cfg.bmax[0] = base.bmin[0] + static_cast<float>(tx + 1) * tw + border;
    cfg.bmax[2] = base.bmin[2] + static_cast<float>(tz + 1) * tw + border;
    rcHeightfield* hf = rcAllocHeightfield();
    rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    // Every tile is given the whole level's triangles; those outside its bounds add no spans.
    rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                         static_cast<int>(areas.size()), *hf, cfg.walkableClimb);
    // This filter can make spans walkable again, while the next two only clear them, so it has to
    // run first.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
    rcFreeHeightField(hf);
    // Takes 2 cells off the edges of the walkable area, so that an agent's centre can follow the
    // mesh border without its body crossing it. It must come before the regions, which are built
    // from what is left.
    rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    // rcBuildRegions reads this distance field, so the order is fixed.
    rcBuildDistanceField(&ctx, *chf);
    rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
    rcContourSet* cset = rcAllocContourSet();
    rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
    unsigned char* data = nullptr;
    size = 0;
    // A tile without polygons skips this block and returns nullptr with size 0.
    if (pmesh->npolys > 0) {
        // rcBuildPolyMesh leaves the flags at zero, and a query filter would reject such polygons.
        for (int i = 0; i < pmesh->npolys; ++i)
            pmesh->flags[i] = pmesh->areas[i] != RC_NULL_AREA ? 1 : 0;
        dtNavMeshCreateParams p{};
        p.verts = pmesh->verts;
        p.vertCount = pmesh->nverts;
        p.polys = pmesh->polys;
        p.polyAreas = pmesh->areas;
        p.polyFlags = pmesh->flags;
        p.polyCount = pmesh->npolys;
        p.nvp = pmesh->nvp;
        p.detailMeshes = dmesh->meshes;
        p.detailVerts = dmesh->verts;
        p.detailVertsCount = dmesh->nverts;
        p.detailTris = dmesh->tris;
        p.detailTriCount = dmesh->ntris;
        // These three are in metres, unlike the cell counts in rcConfig: 2.0 here goes with 20
        // cells there, and 0.4 with 4.
        p.walkableHeight = 2.0f;
        p.walkableRadius = 0.5f;
        p.walkableClimb = 0.4f;
        p.tileX = tx;
        // Detour's tile y is the row along world z.
        p.tileY = tz;
        // The poly mesh's bounds no longer include the border, which rcBuildContours took off;
        // cfg.bmin would shift the tile.
        rcVcopy(p.bmin, pmesh->bmin);
        rcVcopy(p.bmax, pmesh->bmax);
        p.cs = cfg.cs;
        p.ch = cfg.ch;
        p.buildBvTree = true;
        dtCreateNavMeshData(&p, &data, &size);
    }
    rcFreePolyMeshDetail(dmesh);
    rcFreePolyMesh(pmesh);
    rcFreeContourSet(cset);
    rcFreeCompactHeightfield(chf);
    return data;
}

void BM_BuildDirectRecast(benchmark::State& state) {
    const NavMeshGeometry& level = Level();
    // The flat vertex array is filled before the loop, so this conversion is not timed.
    std::vector<float> verts;
    for (const Vector3& v : level.vertices)
        verts.insert(verts.end(), {v.x, v.y, v.z});
    const std::vector<int>& tris = level.indices;
    const NavMeshBuildSettings s; // the same numbers the builder uses
    for (auto _ : state) {
        // False turns off the context's logging and timers.
        rcContext ctx(false);
        // Must start as null, because the marking call only sets triangles that are flat enough
        // and leaves the others untouched.
        std::vector<unsigned char> areas(level.TriangleCount(), RC_NULL_AREA);
        rcMarkWalkableTriangles(&ctx, s.maxSlope, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                                static_cast<int>(areas.size()), areas.data());
        // Replaces Recast's default walkable area id with 1 and keeps null areas null.
        for (unsigned char& a : areas)
            a = a != RC_NULL_AREA ? 1 : RC_NULL_AREA;
        rcConfig cfg{};
        cfg.cs = s.cellSize;
        cfg.ch = s.cellHeight;
        cfg.walkableSlopeAngle = s.maxSlope;
        cfg.walkableHeight = 20;
        cfg.walkableClimb = 4;
        cfg.walkableRadius = 2;
        cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
        cfg.maxSimplificationError = s.edgeMaxError / s.cellSize;
        // Areas in square metres become cell counts: with 0.25 m cells, 2 square metres would be
        // 32 cells.
        cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
        cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
        cfg.maxVertsPerPoly = s.maxVertsPerPolygon;
        cfg.tileSize = s.tileSize;
        // 2 cells of radius plus 3 spare make 5, so each tile's grid is 10 cells wider than the
        // tile itself.
        cfg.borderSize = cfg.walkableRadius + 3;
        cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
        cfg.detailSampleDist = s.detailSampleDistance;
        cfg.detailSampleMaxError = s.detailSampleMaxError;
        rcCalcBounds(verts.data(), static_cast<int>(verts.size() / 3), cfg.bmin, cfg.bmax);
        int gw = 0, gh = 0;
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
        // Rounds up so that a partial tile at the edge is still built: 400 cells with tiles of 256
        // give 2.
        const int tilesX = (gw + cfg.tileSize - 1) / cfg.tileSize;
        const int tilesZ = (gh + cfg.tileSize - 1) / cfg.tileSize;
        dtNavMeshParams params{};
        // The origin is the level's corner without the border, the same point DirectTile measures
        // its tiles from.
        rcVcopy(params.orig, cfg.bmin);
        params.tileWidth = params.tileHeight = static_cast<float>(cfg.tileSize) * cfg.cs;
        params.maxTiles = 16;
        // 16 tiles take 4 bits and 2^18 polygons take 18, which leaves 10 of a 32-bit reference
        // for the salt, the fewest that init accepts.
        params.maxPolys = 1 << 18;
        dtNavMesh* nav = dtAllocNavMesh();
        nav->init(&params);
        for (int tz = 0; tz < tilesZ; ++tz)
            for (int tx = 0; tx < tilesX; ++tx) {
                int size = 0;
                // An empty tile is simply not added. For the others DT_TILE_FREE_DATA hands the
                // buffer to the mesh, and dtFreeNavMesh below releases it.
                if (unsigned char* data = DirectTile(ctx, cfg, verts, tris, areas, tx, tz, size))
                    nav->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr);
            }
        benchmark::DoNotOptimize(nav);
        dtFreeNavMesh(nav);
    }
}
BENCHMARK(BM_BuildDirectRecast)->Unit(benchmark::kMillisecond);

} // namespace
