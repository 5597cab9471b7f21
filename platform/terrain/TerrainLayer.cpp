#include "platform/terrain/TerrainLayer.h"

#include "platform/core/FunctionField.h"
#include "platform/log/Log.h"

namespace engine {

void TerrainLayer::RegisterType() {
    auto t = TESS_REGISTER_TYPE(TerrainLayer, DataAsset, engine);
    TESS_FIELD(t, diffuseTexture);
    // The drawing divides by the tile size, so a zero or negative one is refused where the designer typed it.
    detail::AddFunctionField<Vector2>(
        t, "tileSize", [](TerrainLayer& to, const TerrainLayer& from) { to.tileSize = from.tileSize; },
        [](const TerrainLayer& l, WriteContext& ctx) { return FieldCodec<Vector2>::Write(l.tileSize, ctx); },
        [](TerrainLayer& l, const Json& j, ReadContext& ctx) {
            Vector2 v = l.tileSize;
            const std::size_t errors = ctx.ErrorCount();
            FieldCodec<Vector2>::Read(v, j, ctx);
            if (ctx.ErrorCount() != errors) return;
            if (!(v.x > 0.0f && v.y > 0.0f))
                return ctx.Error(Log::Format("tileSize {0} needs x and y above 0; it keeps {1}", v, l.tileSize));
            l.tileSize = v;
        });
    TESS_FIELD(t, tileOffset);
}

} // namespace engine
