/*
 * Draws a camera's view in passes that share OpenGL state. PrepareShadows has to run before
 * DrawCamera: it fills the depth map and leaves its matrix, light and on/off flag in members,
 * which SetLights then hands to the lit programs. DrawCamera sets the viewport and scissor box,
 * then clears, lights and draws the passes in a fixed order, in which decals read the depth left
 * by opaque meshes and terrains. Texture unit 0 carries a surface's own texture, unit 1 the shadow
 * map or the copied depth, and terrains use units from 2 up. Passes that turn depth writes off
 * turn them on again, since clears and later passes depend on them.
 */
#include "platform/window/gl/SceneRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/material/Material.h"
#include "platform/render/mesh/DecalProjector.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/mesh/SkinnedMeshRenderer.h"
#include "platform/window/gl/GlApi.h"
#include "platform/window/gl/GlBatch.h"
#include "platform/window/gl/GlResources.h"
#include "platform/window/gl/GlShaders.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Half the size of the box around the main camera that the shadow map covers, metres.
constexpr float kShadowReach = 60.0f;

// A missing material counts as lit, in line with the white colour and black emission DrawMeshes
// gives it. A material with another shader name is drawn unlit.
bool IsLit(const Material* m) {
    return !m || m->GetShader() == "Standard";
}

// Finds the shared pointer behind the item's raw mesh pointer, for GetMesh to take along with the
// mesh. The address is compared first, so a renderer whose shared mesh is not the one being drawn
// gives null instead of the wrong owner.
std::shared_ptr<const Mesh> OwnerOf(const DrawItem& item) {
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(item.renderer))
        return skinned->sharedMesh.get() == item.mesh ? skinned->sharedMesh : nullptr;
    if (item.renderer)
        if (const auto* filter = item.renderer->GetComponent<MeshFilter>())
            if (filter->sharedMesh.get() == item.mesh) return filter->sharedMesh;
    return nullptr;
}

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// An index outside the mesh's sub-meshes, or an empty one, draws nothing, so callers pass the
// item's index unchecked.
void DrawSubMesh(const GlMesh& mesh, int subMesh) {
    if (subMesh < 0 || subMesh >= static_cast<int>(mesh.subMeshes.size()) || mesh.subMeshes[subMesh].count == 0) return;
    const GlMesh::Range& r = mesh.subMeshes[subMesh];
    const GlApi& gl = Gl();
    gl.BindVertexArray(mesh.vao);
    // With an index buffer in the vertex array the last argument is a byte offset, while `first`
    // counts indices: a range starting at index 6 begins at byte 24 with 4-byte indices.
    gl.DrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(static_cast<std::size_t>(r.first) * sizeof(unsigned)));
}

void SetAlphaBlend(bool on) {
    const GlApi& gl = Gl();
    if (on) {
        gl.Enable(GL_BLEND);
        gl.BlendEquation(GL_FUNC_ADD);
        // Alpha has its own factors so that coverage adds up in the target: 0.5 drawn over 0.5
        // gives 0.5 + 0.5 * 0.5 = 0.75. With the colour factors it would stay at 0.5.
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl.Disable(GL_BLEND);
    }
}

} // namespace

SceneRenderer::SceneRenderer(GlResources& resources, GlBatch& batch) : resources_(resources), batch_(batch) {
    // Rigid and skinned meshes share one fragment shader, as do the two shadow programs, so each
    // pair differs in its vertex stage alone. A uniform added to the shared part has to be set on
    // both.
    mesh_ = std::make_unique<GlProgram>("mesh", shaders::kMeshVertex, shaders::LitFragment(shaders::kMeshFragment));
    terrain_ =
        std::make_unique<GlProgram>("terrain", shaders::kMeshVertex, shaders::LitFragment(shaders::kTerrainFragment));
    shadow_ = std::make_unique<GlProgram>("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    batchProgram_ = std::make_unique<GlProgram>("batch", shaders::kBatchVertex, shaders::kBatchFragment);
    sky_ = std::make_unique<GlProgram>("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    saturation_ = std::make_unique<GlProgram>("saturation", shaders::kSaturationVertex, shaders::kSaturationFragment);
    decal_ = std::make_unique<GlProgram>("decal", shaders::kDecalVertex, shaders::kDecalFragment);
    skinnedMesh_ = std::make_unique<GlProgram>("skinned mesh", shaders::kSkinnedMeshVertex,
                                               shaders::LitFragment(shaders::kMeshFragment));
    skinnedShadow_ =
        std::make_unique<GlProgram>("skinned shadow", shaders::kSkinnedShadowVertex, shaders::kShadowFragment);
    const GlApi& gl = Gl();
    gl.GenVertexArrays(1, &emptyVao_); // core profile draws need a vertex array even without attributes

    gl.GenTextures(1, &shadowTexture_);
    gl.BindTexture(GL_TEXTURE_2D, shadowTexture_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                  GL_UNSIGNED_INT, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Lookups beyond the map repeat its border instead of wrapping round to casters on the
    // opposite side.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the result of comparing a reference depth with the stored one, 1 where
    // the reference is not farther from the light. The shader has to read the map through a shadow
    // sampler for this to be defined.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.GenFramebuffers(1, &shadowFbo_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // There is no colour attachment. With the default draw and read buffers, which name one, a
    // depth-only frame buffer can count as incomplete.
    gl.DrawBuffer(GL_NONE);
    gl.ReadBuffer(GL_NONE);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

SceneRenderer::~SceneRenderer() {
    const GlApi& gl = Gl();
    gl.DeleteVertexArrays(1, &emptyVao_);
    gl.DeleteFramebuffers(1, &shadowFbo_);
    gl.DeleteTextures(1, &shadowTexture_);
    EnsureScratch(0, 0, 0);
}

// Rounds the edges rather than the size, so that rectangles sharing an edge meet without a gap or
// overlap: 0..33.4 and 33.4..100 become 33 pixels from 0 and 67 pixels from 33. Width and height
// are at least 1, even for an empty rectangle.
void SceneRenderer::PixelRect(const Rect& rect, int (&out)[4]) {
    const int x0 = static_cast<int>(std::lround(rect.XMin()));
    const int y0 = static_cast<int>(std::lround(rect.YMin()));
    out[0] = x0;
    out[1] = y0;
    out[2] = std::max(1, static_cast<int>(std::lround(rect.XMax())) - x0);
    out[3] = std::max(1, static_cast<int>(std::lround(rect.YMax())) - y0);
}

// Provides a colour and depth frame buffer of at least the given size, reusing the present one if
// it is large enough and has the same depth bits. When it builds a new one it leaves that frame
// buffer and its depth texture bound, so callers set their own bindings afterwards.
void SceneRenderer::EnsureScratch(int width, int height, int depthBits) {
    const GlApi& gl = Gl();
    // The depth bits must match exactly, not just suffice, because a depth blit requires the same
    // depth format on both sides.
    if (width <= scratchWidth_ && height <= scratchHeight_ && depthBits == scratchDepthBits_ && scratchFbo_) return;
    if (scratchFbo_) {
        gl.DeleteFramebuffers(1, &scratchFbo_);
        gl.DeleteTextures(1, &scratchColor_);
        gl.DeleteTextures(1, &scratchDepth_);
        scratchFbo_ = scratchColor_ = scratchDepth_ = 0;
    }
    // Each side keeps its largest request: 800 x 600 followed by 600 x 900 gives 800 x 900. The
    // scratch can therefore be larger than the target, and shaders reading it are given its real
    // size or the used fraction.
    scratchWidth_ = std::max(width, scratchWidth_);
    scratchHeight_ = std::max(height, scratchHeight_);
    scratchDepthBits_ = depthBits;
    if (width <= 0 || height <= 0) return;
    gl.GenTextures(1, &scratchColor_);
    gl.BindTexture(GL_TEXTURE_2D, scratchColor_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, scratchWidth_, scratchHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.GenTextures(1, &scratchDepth_);
    gl.BindTexture(GL_TEXTURE_2D, scratchDepth_);
    // Any value other than 16 gets 24 bits, including 0. A target without depth still gets a
    // scratch for grading, which reads its colour alone.
    gl.TexImage2D(GL_TEXTURE_2D, 0, depthBits == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, scratchWidth_,
                  scratchHeight_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.GenFramebuffers(1, &scratchFbo_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, scratchFbo_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scratchColor_, 0);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, scratchDepth_, 0);
}

// Fits an orthographic light view around the casters near `focus` and renders their depth into the
// map. When it has rendered, the shadow frame buffer is left bound, so the caller must bind a
// camera's target before DrawCamera.
void SceneRenderer::PrepareShadows(const RenderScene& scene, const Vector3& focus) {
    // Reset before the early returns below, so that a frame without a light or casters in reach
    // doesn't go on using the previous frame's map.
    shadowsOn_ = false;
    shadowLight_ = nullptr;
    const auto& lights = scene.GetLights();
    const auto light = std::find_if(lights.begin(), lights.end(), [](const LightItem& l) {
        return l.type == LightType::Directional && l.shadows != LightShadows::None;
    });
    const auto& terrains = scene.GetTerrainShadowCasters();
    if (light == lights.end() || (scene.GetShadowCasters().empty() && terrains.empty())) return;
    // Starts from a real caster's bounds, since an empty box at the origin would stretch the
    // result to include the origin. Adding that first caster again in the loop changes nothing.
    Bounds box =
        scene.GetShadowCasters().empty() ? terrains.front().worldBounds : scene.GetShadowCasters().front().worldBounds;
    for (const DrawItem& item : scene.GetShadowCasters())
        box.Encapsulate(item.worldBounds);
    for (const TerrainItem& item : terrains)
        box.Encapsulate(item.worldBounds);
    // The map covers the overlap of the casters' bounds and the cube around `focus`, so its texels
    // aren't spent on empty space. Casters spanning x from -200 to 50 with the focus at 0 give -60
    // to 50.
    const Vector3 lo = Vector3::Max(box.Min(), focus - Vector3::One() * kShadowReach);
    const Vector3 hi = Vector3::Min(box.Max(), focus + Vector3::One() * kShadowReach);
    // No overlap means no caster is in reach: casters starting at x = 100 with the focus at 0 give
    // lo 100 and hi 60.
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return;
    const Vector3 center = (lo + hi) * 0.5f;
    const Vector3 dir = light->direction;
    // A view matrix needs an up vector that isn't parallel to its direction. For a light within
    // about 8 degrees of the vertical the forward axis takes over.
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    const Matrix4x4 view = Matrix4x4::LookAt(center, center + dir, up);
    // Starts inside out, so the first corner replaces both limits.
    Vector3 vmin = Vector3::One() * 1e30f, vmax = Vector3::One() * -1e30f;
    for (int i = 0; i < 8; ++i) {
        // The three bits of `i` choose the high or low side of x, y and z, which visits the eight
        // corners: 5 is high x, low y, high z.
        const Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        const Vector3 v = view.MultiplyPoint3x4(corner);
        vmin = Vector3::Min(vmin, v);
        vmax = Vector3::Max(vmax, v);
    }
    // Widens each range by half a unit on both sides. A flat caster seen edge-on would otherwise
    // give a range of zero, which the projection divides by.
    const float pad = 0.5f;
    const Matrix4x4 proj =
        Matrix4x4::Ortho(vmin.x - pad, vmax.x + pad, vmin.y - pad, vmax.y + pad, vmin.z - pad, vmax.z + pad);
    // Takes world positions to the light's clip space. The shadow pass draws with it and SetLights
    // sends the same matrix to the lit programs, so that lookups land where the casters were
    // drawn.
    shadowMatrix_ = proj * view;

    const GlApi& gl = Gl();
    gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl.Viewport(0, 0, kShadowMapSize, kShadowMapSize);
    // A clear is limited by the scissor box and by the depth mask, so both are set before it.
    // Settings left by an earlier pass could otherwise keep old depths in part of the map.
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_BLEND);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    gl.Disable(GL_CULL_FACE); // planes and open meshes cast from both sides
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more so on steep slopes, so that a lit surface
    // doesn't shadow itself through rounding.
    gl.PolygonOffset(2.0f, 4.0f);
    skinnedShadow_->Use();
    skinnedShadow_->Set("uViewProj", shadowMatrix_);
    const std::vector<Matrix4x4>* palette = nullptr; // the sub-meshes of one skin share their palette
    for (const DrawItem& item : scene.GetShadowCasters())
        if (item.bonePalette) {
            if (item.bonePalette.get() != palette) SetBones(*skinnedShadow_, item);
            palette = item.bonePalette.get();
            DrawSubMesh(resources_.GetMesh(*item.mesh, OwnerOf(item)), item.subMesh);
        }
    // Rigid casters come in a second walk over the same list, which switches programs once instead
    // of per item. Only these need uModel, as the bone matrices already place skinned vertices.
    shadow_->Use();
    shadow_->Set("uViewProj", shadowMatrix_);
    for (const DrawItem& item : scene.GetShadowCasters())
        if (!item.bonePalette) {
            shadow_->Set("uModel", item.localToWorld);
            DrawSubMesh(resources_.GetMesh(*item.mesh, OwnerOf(item)), item.subMesh);
        }
    for (const TerrainItem& item : terrains) {
        shadow_->Set("uModel", item.surface.localToWorld);
        DrawSubMesh(resources_.GetMesh(*item.surface.mesh, item.surface.mesh), 0);
    }
    // The offset would otherwise carry over into the camera passes and shift their depths.
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    shadowsOn_ = true;
    shadowsSoft_ = light->shadows == LightShadows::Soft;
    // Used in this file only as an identity, compared by address in SetLights to find the light's
    // slot.
    shadowLight_ = light->light;
}

// Clears only the camera's rectangle, because DrawCamera has the scissor test on by now.
// Overlapping cameras rely on this to keep what lies around them.
void SceneRenderer::Clear(const CameraView& view, const Environment& environment, const Matrix4x4& viewProj) {
    const GlApi& gl = Gl();
    // Clears obey the write masks, so with either one off the old contents would survive.
    gl.DepthMask(GL_TRUE);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (view.clearFlags) {
    case CameraClearFlags::Skybox:
        // Colour needs no clear here, since the sky covers each pixel of the viewport.
        gl.Clear(GL_DEPTH_BUFFER_BIT);
        // With the depth test off nothing is written to depth either, so the sky stays at the
        // cleared distance and whatever is drawn later appears in front of it.
        gl.Disable(GL_DEPTH_TEST);
        gl.Disable(GL_BLEND);
        gl.Disable(GL_CULL_FACE); // the full-screen triangle winds the other way from meshes
        sky_->Use();
        sky_->Set("uInverseViewProj", viewProj.Inverse());
        sky_->Set("uZenith", Rgb(environment.skyZenithColor));
        sky_->Set("uHorizon", Rgb(environment.skyHorizonColor));
        sky_->Set("uGround", Rgb(environment.skyGroundColor));
        gl.BindVertexArray(emptyVao_);
        // Draws three vertices with no attributes bound, so the vertex shader has to make the
        // corners from the vertex index.
        gl.DrawArrays(GL_TRIANGLES, 0, 3);
        break;
    case CameraClearFlags::SolidColor: {
        const Color& c = view.backgroundColor;
        gl.ClearColor(c.r, c.g, c.b, c.a);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::Depth:
        // Keeps the colours already in the target, so this camera draws over an earlier one
        // without being hidden by its geometry.
        gl.Clear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
}

// Picks at most kMaxLights lights for the whole view, not per object, and packs them into arrays
// of four floats. It has to follow PrepareShadows, whose results it passes on.
void SceneRenderer::SetLights(const RenderScene& scene, const Vector3& eye) {
    std::vector<const LightItem*> chosen;
    for (const LightItem& l : scene.GetLights())
        chosen.push_back(&l);
    // Directional lights first (they reach everything), then the nearest.
    std::stable_sort(chosen.begin(), chosen.end(), [&](const LightItem* a, const LightItem* b) {
        const bool da = a->type == LightType::Directional, db = b->type == LightType::Directional;
        if (da != db) return da;
        // Directional lights are ordered among themselves by this distance too, which decides who
        // stays when there are more than kMaxLights of them. Equal distances keep the scene's
        // order, as the sort is stable.
        return (a->position - eye).SqrMagnitude() < (b->position - eye).SqrMagnitude();
    });
    if (chosen.size() > kMaxLights) chosen.resize(kMaxLights);
    float pos[kMaxLights * 4] = {}, dir[kMaxLights * 4] = {}, color[kMaxLights * 4] = {};
    // Stays -1 when shadows are off, and also when the shadow light itself was cut from the list.
    int shadowIndex = -1;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const LightItem& l = *chosen[i];
        const float type = l.type == LightType::Directional ? 0.0f : l.type == LightType::Point ? 1.0f : 2.0f;
        // spotAngle is the full cone in degrees, so 60 gives a half angle of 30 degrees and a
        // cosine of about 0.866. Sending the cosine lets a dot product of directions be compared
        // with it directly.
        const float halfAngle = l.spotAngle * 0.5f * 3.14159265f / 180.0f;
        // The fourth component of each row carries a scalar: the light type (0 directional, 1
        // point, 2 otherwise), the cone's cosine, and the range, held above zero.
        const float values[3][4] = {
            {l.position.x, l.position.y, l.position.z, type},
            {l.direction.x, l.direction.y, l.direction.z, std::cos(halfAngle)},
            {l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, std::max(l.range, 1e-3f)}};
        std::copy_n(values[0], 4, pos + i * 4);
        std::copy_n(values[1], 4, dir + i * 4);
        std::copy_n(values[2], 4, color + i * 4);
        if (shadowsOn_ && l.light == shadowLight_) shadowIndex = static_cast<int>(i);
    }
    // Every lit program reads the same lighting uniforms (GlShaders' LitFragment).
    for (const GlProgram* program : {mesh_.get(), skinnedMesh_.get(), terrain_.get()}) {
        // Uniform values belong to one program, so each gets its own copy. They persist after
        // another program is used, which is why the draw passes don't set them again.
        program->Use();
        program->Set("uLightCount", static_cast<int>(chosen.size()));
        program->SetArray4("uLightPos", pos, kMaxLights);
        program->SetArray4("uLightDir", dir, kMaxLights);
        program->SetArray4("uLightColor", color, kMaxLights);
        program->Set("uShadowLight", shadowIndex);
        program->Set("uShadowSoft", shadowsSoft_ ? 1 : 0);
        program->Set("uShadowTexel", 1.0f / kShadowMapSize, 1.0f / kShadowMapSize);
        program->Set("uShadowMatrix", shadowMatrix_);
        program->Set("uAmbient", Rgb(scene.GetEnvironment().ambientLight));
    }
}

// Binds to unit 0 and leaves that unit active. A render texture takes precedence over the main
// texture, and the white texture comes with scale 1 and offset 0, so the material's own tiling is
// dropped along with its texture.
SceneRenderer::BoundTexture SceneRenderer::BindMainTexture(const Material* m) {
    const GlApi& gl = Gl();
    gl.ActiveTexture(GL_TEXTURE0);
    const std::shared_ptr<RenderTexture> target = m ? m->GetRenderTexture() : nullptr;
    const std::shared_ptr<Texture2D> texture = m && !target ? m->GetMainTexture() : nullptr;
    // Sampling the image being drawn into is a feedback loop GL leaves undefined: such a surface shows its colour.
    if ((!target && !texture) || (target && target.get() == drawingInto_)) {
        gl.BindTexture(GL_TEXTURE_2D, resources_.WhiteTexture());
        return {};
    }
    const unsigned id =
        target ? resources_.GetTarget(*target, target).colorTexture : resources_.GetTexture(texture.get(), texture);
    gl.BindTexture(GL_TEXTURE_2D, id);
    // `m` can't be null here, as either texture could only have come from it.
    return {m->GetTextureScale(), m->GetTextureOffset()};
}

// For programs that apply scale and offset in the shader. DrawStrips calls BindMainTexture itself
// and applies them to its vertices instead.
void SceneRenderer::BindMaterialTexture(const GlProgram& program, const Material* m) {
    const BoundTexture t = BindMainTexture(m);
    program.Set("uTexST", t.scale.x, t.scale.y, t.offset.x, t.offset.y);
}

// Draws the items in the order given, without sorting, so transparent ones must arrive back to
// front.
void SceneRenderer::DrawMeshes(const std::vector<DrawItem>& items, const Matrix4x4& viewProj, bool transparent) {
    if (items.empty()) return;
    const GlApi& gl = Gl();
    SetAlphaBlend(transparent);
    // Transparent surfaces are tested against depth but don't write it, or a near one would hide
    // others drawn after it.
    gl.DepthMask(transparent ? GL_FALSE : GL_TRUE);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    // mesh_ comes last so that it is the program in use when the loop ends, which is what `inUse`
    // starts from. Swapping the order would draw the first rigid items with the skinned program.
    for (const GlProgram* program : {skinnedMesh_.get(), mesh_.get()}) {
        program->Use();
        program->Set("uViewProj", viewProj);
        program->Set("uTexture", 0);
        program->Set("uShadowMap", 1);
    }
    // The shadow map stays on unit 1 for the whole pass, while BindMainTexture works on unit 0.
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, shadowTexture_);
    const GlProgram* inUse = mesh_.get();
    const std::vector<Matrix4x4>* palette = nullptr; // what the skinned program holds; sub-meshes of a skin share it
    for (const DrawItem& item : items) {
        const Material* m = item.material;
        const GlMesh& mesh = resources_.GetMesh(*item.mesh, OwnerOf(item));
        const GlProgram& program = item.bonePalette ? *skinnedMesh_ : *mesh_;
        if (&program != inUse) program.Use();
        inUse = &program;
        if (item.bonePalette) {
            // Compared by address with the last palette uploaded. Rigid items in between don't
            // disturb it, since the bones stay in the skinned program.
            if (item.bonePalette.get() != palette) SetBones(program, item);
            palette = item.bonePalette.get();
            gl.FrontFace(GL_CW); // bones are placed, never mirrored
        } else {
            // Front faces wind clockwise; a mirroring transform turns them around.
            gl.FrontFace(item.localToWorld.Determinant() < 0.0f ? GL_CCW : GL_CW);
            program.Set("uModel", item.localToWorld);
            // The inverse transpose keeps normals perpendicular under uneven scale. With x
            // doubled, a slope along (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0)
            // becomes (0.5, 1, 0), whose dot product is still 0.
            program.Set("uNormalModel", item.localToWorld.Inverse().Transpose());
        }
        program.Set("uColor", m ? m->GetColor() : Color::White());
        const Color e = m ? m->GetEmissionColor() : Color::Black();
        program.Set("uEmission", Vector3{e.r, e.g, e.b});
        program.Set("uLit", IsLit(m) ? 1 : 0);
        const bool cutout = m && m->GetRenderMode() == MaterialRenderMode::Cutout;
        program.Set("uCutout", cutout ? 1 : 0);
        program.Set("uCutoff", m ? m->GetFloat(Material::kCutoff) : 0.5f);
        program.Set("uReceiveShadows", item.receiveShadows ? 1 : 0);
        BindMaterialTexture(program, m);
        DrawSubMesh(mesh, item.subMesh);
    }
    // DrawDecals culls by winding without setting it, so a mirrored last item must not leave its
    // own behind.
    gl.FrontFace(GL_CW);
    gl.DepthMask(GL_TRUE);
}

// Expects an item with a palette. The full array is sent each time so that no bone of the previous
// skin remains, and palette entries beyond kMaxBones are dropped.
void SceneRenderer::SetBones(const GlProgram& program, const DrawItem& item) {
    std::vector<Matrix4x4> bones(static_cast<std::size_t>(Mesh::kMaxBones), item.localToWorld);
    const std::size_t count = std::min(bones.size(), item.bonePalette->size());
    std::copy_n(item.bonePalette->begin(), count, bones.begin());
    program.SetMatrices("uBones", bones.data(), Mesh::kMaxBones);
}

void SceneRenderer::DrawTerrains(const std::vector<TerrainItem>& items, const Matrix4x4& viewProj) {
    if (items.empty()) return;
    const GlApi& gl = Gl();
    SetAlphaBlend(false);
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CW); // terrains are placed, never mirrored
    terrain_->Use();
    terrain_->Set("uViewProj", viewProj);
    terrain_->Set("uTexST", 1.0f, 1.0f, 0.0f, 0.0f); // the mesh's coordinates run 0..1 across the terrain
    terrain_->Set("uReceiveShadows", 1);
    terrain_->Set("uShadowMap", 1);
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, shadowTexture_);
    for (const TerrainItem& item : items) {
        const TerrainSurfaceDraw& s = item.surface;
        terrain_->Set("uModel", s.localToWorld);
        terrain_->Set("uNormalModel", s.localToWorld.Inverse().Transpose());
        BindTerrainTextures(s);
        DrawSubMesh(resources_.GetMesh(*s.mesh, s.mesh), 0);
    }
    gl.ActiveTexture(GL_TEXTURE0);
}

// Gives each splat map and layer sampler a texture unit of its own, used or not, with the layers
// following directly after the splat maps.
void SceneRenderer::BindTerrainTextures(const TerrainSurfaceDraw& surface) {
    const GlApi& gl = Gl();
    constexpr int kSplatUnit = 2; // units 0 and 1 are the mesh texture and the shadow map
    constexpr int kLayerUnit = kSplatUnit + TerrainSurface::kMaxDrawnLayers / TerrainSurface::kLayersPerSplatMap;
    const int maps = static_cast<int>(surface.splatMaps.size());
    // A layer can be drawn only if a splat map holds its weight. With four layers to a map, six
    // layers and one map leave four.
    const int layers = std::min({static_cast<int>(surface.layers.size()), maps * TerrainSurface::kLayersPerSplatMap,
                                 TerrainSurface::kMaxDrawnLayers});
    for (int m = 0; m < TerrainSurface::kMaxDrawnLayers / TerrainSurface::kLayersPerSplatMap; ++m) {
        // The shader reads a second map only for more than four layers, which then has one.
        const std::shared_ptr<const Texture2D> map = m < maps ? surface.splatMaps[m] : nullptr;
        gl.ActiveTexture(GL_TEXTURE0 + kSplatUnit + m);
        gl.BindTexture(GL_TEXTURE_2D, resources_.GetTexture(map.get(), map));
        terrain_->Set("uSplat" + std::to_string(m), kSplatUnit + m);
    }
    float st[TerrainSurface::kMaxDrawnLayers * 4] = {};
    for (int i = 0; i < TerrainSurface::kMaxDrawnLayers; ++i) {
        const TerrainSurfaceLayer layer = i < layers ? surface.layers[i] : TerrainSurfaceLayer{};
        gl.ActiveTexture(GL_TEXTURE0 + kLayerUnit + i);
        gl.BindTexture(GL_TEXTURE_2D, resources_.GetTexture(layer.texture.get(), layer.texture));
        terrain_->Set("uLayer" + std::to_string(i), kLayerUnit + i);
        // Tiles across the terrain and the offset in tiles: layer uv = (terrain metres + offset) / tile size.
        const float tx = std::max(layer.tileSize.x, 1e-3f), tz = std::max(layer.tileSize.y, 1e-3f);
        // A terrain 100 metres wide with 5 metre tiles repeats 20 times, and an offset of 2.5
        // metres shifts it by half a tile. The lower limit on the tile size keeps a zero from
        // dividing.
        const float values[4] = {surface.size.x / tx, surface.size.z / tz, layer.tileOffset.x / tx,
                                 layer.tileOffset.y / tz};
        std::copy_n(values, 4, st + i * 4);
    }
    terrain_->SetArray4("uLayerST", st, TerrainSurface::kMaxDrawnLayers);
    terrain_->Set("uLayerCount", layers);
}

// Draws each decal as a box whose shader finds the surface behind a pixel from the scene's depth.
// That depth is copied first, as the target's own depth buffer is still attached while drawing.
void SceneRenderer::DrawDecals(const CameraView& view, const Matrix4x4& viewProj, const DrawTarget& target,
                               const int (&px)[4]) {
    if (view.decals.empty() || target.depthBits == 0) return;
    const GlApi& gl = Gl();
    EnsureScratch(target.width, target.height, target.depthBits);
    gl.Disable(GL_SCISSOR_TEST);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, scratchFbo_);
    // Copies the camera's rectangle to the same place in the scratch, so a pixel has the same
    // coordinates in both.
    gl.BlitFramebuffer(px[0], px[1], px[0] + px[2], px[1] + px[3], px[0], px[1], px[0] + px[2], px[1] + px[3],
                       GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl.Enable(GL_SCISSOR_TEST);

    const std::shared_ptr<Mesh> cube = Mesh::GetSharedPrimitive(PrimitiveType::Cube);
    const GlMesh& box = resources_.GetMesh(*cube, cube);
    SetAlphaBlend(true);
    // The faces drawn are the far sides of the box, usually behind the surface being painted, so a
    // depth test would reject them.
    gl.Disable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_FRONT); // the inside faces: the box still paints when the camera is in it
    decal_->Use();
    decal_->Set("uViewProj", viewProj);
    decal_->Set("uInverseViewProj", viewProj.Inverse());
    decal_->Set("uViewport", static_cast<float>(px[0]), static_cast<float>(px[1]), static_cast<float>(px[2]),
                static_cast<float>(px[3]));
    // The size of the scratch, not of the target, because texture coordinates are relative to the
    // whole texture, which may be larger.
    decal_->Set("uDepthSize", static_cast<float>(scratchWidth_), static_cast<float>(scratchHeight_));
    decal_->Set("uTexture", 0);
    decal_->Set("uDepth", 1);
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, scratchDepth_);
    for (const DecalItem& d : view.decals) {
        if (!d.material) continue;
        decal_->Set("uModel", d.projection);
        // Takes a world position into the box's own space, where being inside the box and the
        // place on the decal can be worked out.
        decal_->Set("uInverseDecal", d.projection.Inverse());
        decal_->Set("uColor", d.material->GetColor());
        BindMaterialTexture(*decal_, d.material);
        DrawSubMesh(box, 0);
    }
    gl.CullFace(GL_BACK);
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_DEPTH_TEST);
}

// Each strip is a draw call of its own, since its texture and tint are state of the whole call.
// Depth is tested but not written, as for transparent meshes.
void SceneRenderer::DrawStrips(const CameraView& view, const Matrix4x4& viewProj) {
    if (view.strips.empty() && view.particles.empty()) return;
    const GlApi& gl = Gl();
    SetAlphaBlend(true);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    batchProgram_->Use();
    batchProgram_->Set("uViewProj", viewProj);
    batchProgram_->Set("uTexture", 0);
    const auto draw = [&](const VertexStrip& strip, const Material* m) {
        const auto [scale, offset] = BindMainTexture(m);
        batchProgram_->Set("uTint", m ? m->GetColor() : Color::White());
        // Emptied for each strip, so that the strip's indices, counted from its own first vertex,
        // match those of the batch.
        batch_.Clear();
        // Scale and offset are applied here because this program isn't given uTexST: u = 0.5 with
        // scale 2 and offset 0.25 becomes 1.25.
        for (const StripVertex& v : strip.vertices)
            batch_.AddVertex(v.position, {v.uv.x * scale.x + offset.x, v.uv.y * scale.y + offset.y}, v.color);
        // Indices left over after the last full triple are ignored, so seven make two triangles.
        for (std::size_t i = 0; i + 2 < strip.indices.size(); i += 3)
            batch_.AddTriangle(static_cast<std::uint32_t>(strip.indices[i]),
                               static_cast<std::uint32_t>(strip.indices[i + 1]),
                               static_cast<std::uint32_t>(strip.indices[i + 2]));
        batch_.DrawTriangles();
    };
    for (const StripItem& s : view.strips)
        draw(s.strip, s.material);
    for (const ParticleItem& p : view.particles)
        draw(p.quads, p.material);
    gl.DepthMask(GL_TRUE);
}

// Redraws the camera's rectangle from a copy of its colours, since a target can't be sampled while
// it is drawn into.
void SceneRenderer::ApplySaturation(float saturation, const DrawTarget& target, const int (&px)[4]) {
    const GlApi& gl = Gl();
    EnsureScratch(target.width, target.height, target.depthBits);
    // A blit obeys the scissor box, which is still the camera's rectangle, whereas this copy goes
    // to the corner of the scratch. For a camera at x 400..800 nothing would arrive at 0..400.
    gl.Disable(GL_SCISSOR_TEST);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, scratchFbo_);
    gl.BlitFramebuffer(px[0], px[1], px[0] + px[2], px[1] + px[3], 0, 0, px[2], px[3], GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl.Enable(GL_SCISSOR_TEST);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    saturation_->Use();
    saturation_->Set("uSource", 0);
    saturation_->Set("uSaturation", saturation);
    // The part of the scratch the copy fills: 800 pixels in a scratch 1000 wide give 0.8. Sampling
    // past it would read leftovers.
    saturation_->Set("uSourceScale", static_cast<float>(px[2]) / scratchWidth_,
                     static_cast<float>(px[3]) / scratchHeight_);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, scratchColor_);
    gl.BindVertexArray(emptyVao_);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
}

void SceneRenderer::DrawCamera(const CameraView& view, const RenderScene& scene, const DrawTarget& target) {
    const GlApi& gl = Gl();
    int px[4];
    PixelRect(view.pixelRect, px);
    gl.Viewport(px[0], px[1], px[2], px[3]);
    // The viewport doesn't limit clears, so the scissor box is needed to keep them within the
    // camera's rectangle.
    gl.Scissor(px[0], px[1], px[2], px[3]);
    gl.Enable(GL_SCISSOR_TEST);
    const Matrix4x4 viewProj = view.projection * view.view;
    // Lets BindMainTexture recognise a material that shows this very target. It has to be set
    // before the first draw and is reset at the end.
    drawingInto_ = view.target;
    Clear(view, scene.GetEnvironment(), viewProj);
    // The eye position decides which lights count as nearest. A view without a camera measures
    // from the origin.
    SetLights(scene, view.camera ? view.camera->GetTransform().GetPosition() : Vector3::Zero());
    DrawMeshes(view.opaque, viewProj, false);
    DrawTerrains(view.terrains, viewProj); // before the decals, which paint on it
    DrawDecals(view, viewProj, target, px);
    DrawMeshes(view.transparent, viewProj, true);
    DrawStrips(view, viewProj);
    if (view.postProcess.saturation < 0.999f)
        ApplySaturation(view.postProcess.grayscale ? 0.0f : view.postProcess.saturation, target, px);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_BLEND);
    gl.BindVertexArray(0);
    drawingInto_ = nullptr;
}

} // namespace engine
