/*
 * Holds the GLSL text of the window layer's programs as constant strings, paired by the names
 * their stages share: vUV, vColor, vNormal, vWorld and vShadow for surfaces, vNdc for
 * full-viewport passes. Renaming an output in one stage means renaming the input in every fragment
 * stage linked to it. The mesh and terrain fragments are only bodies, and LitFragment puts the
 * shared lighting in front of them before they can compile.
 */
#include "platform/window/gl/GlShaders.h"

namespace engine::shaders {

const char* const kMeshVertex = R"(#version 330 core
in vec3 aPosition;
in vec3 aNormal;
in vec2 aTexCoord;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalModel;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalModel) * aNormal;
    vUV = aTexCoord * uTexST.xy + uTexST.zw;
    vColor = aColor;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProj * world;
}
)";

// Bones: the palette's size matches Mesh::kMaxBones.
const char* const kSkinnedMeshVertex = R"(#version 330 core
const int kMaxBones = 64;
in vec3 aPosition;
in vec3 aNormal;
in vec2 aTexCoord;
in vec4 aColor;
in vec4 aBoneIndex;
in vec4 aBoneWeight;
uniform mat4 uBones[kMaxBones];
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadow;
void main() {
    float total = aBoneWeight.x + aBoneWeight.y + aBoneWeight.z + aBoneWeight.w;
    vec4 w = total > 0.0 ? aBoneWeight / total : vec4(1.0, 0.0, 0.0, 0.0);
    mat4 skin = uBones[int(aBoneIndex.x)] * w.x + uBones[int(aBoneIndex.y)] * w.y +
                uBones[int(aBoneIndex.z)] * w.z + uBones[int(aBoneIndex.w)] * w.w;
    vec4 world = skin * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(skin) * aNormal;
    vUV = aTexCoord * uTexST.xy + uTexST.zw;
    vColor = aColor;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProj * world;
}
)";

// Blends bones exactly as kSkinnedMeshVertex does, so change both together or shadows part from
// the bodies casting them. Weights are divided by their sum: (2, 1, 1, 0) becomes (0.5, 0.25,
// 0.25, 0). A vertex with no weight follows its first bone fully instead of collapsing to a zero
// matrix. The bones already lead to world space, hence no uModel.
const char* const kSkinnedShadowVertex = R"(#version 330 core
const int kMaxBones = 64;
in vec3 aPosition;
in vec4 aBoneIndex;
in vec4 aBoneWeight;
uniform mat4 uBones[kMaxBones];
uniform mat4 uViewProj;
void main() {
    float total = aBoneWeight.x + aBoneWeight.y + aBoneWeight.z + aBoneWeight.w;
    vec4 w = total > 0.0 ? aBoneWeight / total : vec4(1.0, 0.0, 0.0, 0.0);
    mat4 skin = uBones[int(aBoneIndex.x)] * w.x + uBones[int(aBoneIndex.y)] * w.y +
                uBones[int(aBoneIndex.z)] * w.z + uBones[int(aBoneIndex.w)] * w.w;
    gl_Position = uViewProj * skin * vec4(aPosition, 1.0);
}
)";

namespace {

// The lights and the shadow map as every lit surface sees them: the uniforms SceneRenderer sets on each lit program,
// Shadow() and Lighting(normal), after the version line. One piece that every lit fragment shader starts with, so
// meshes and terrains are lit the same way.
const char* const kLitFragmentHead = R"(#version 330 core
const int kMaxLights = 8;
in vec3 vWorld;
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPos[kMaxLights];   // xyz position, w type: 0 directional, 1 point, 2 spot
uniform vec4 uLightDir[kMaxLights];   // xyz the way it shines, w cosine of the cone's half angle
uniform vec4 uLightColor[kMaxLights]; // rgb colour x intensity, w range
uniform int uShadowLight;             // index of the light with the shadow map, -1 for none
uniform int uShadowSoft;
uniform int uReceiveShadows;
uniform vec2 uShadowTexel;

float Shadow() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0)
        return 1.0;
    p.z -= 0.0015;
    // Each lookup compares and filters four texels; soft shadows average four lookups around the point.
    if (uShadowSoft == 0)
        return texture(uShadowMap, p);
    vec2 d = uShadowTexel * 0.75;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(d.x, d.y), p.z));
    return lit * 0.25;
}

vec3 Lighting(vec3 n) {
    vec3 sum = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight;
        float attenuation = 1.0;
        if (uLightPos[i].w == 0.0) {
            toLight = -uLightDir[i].xyz;
        } else {
            vec3 d = uLightPos[i].xyz - vWorld;
            float distance = length(d);
            toLight = d / max(distance, 1e-4);
            float f = clamp(1.0 - (distance * distance) / (uLightColor[i].w * uLightColor[i].w), 0.0, 1.0);
            attenuation = f * f;
            if (uLightPos[i].w == 2.0) {
                float c = dot(-toLight, uLightDir[i].xyz);
                float outer = uLightDir[i].w;
                attenuation *= smoothstep(outer, mix(outer, 1.0, 0.2), c);
            }
        }
        float diffuse = max(dot(n, toLight), 0.0) * attenuation;
        if (i == uShadowLight && uReceiveShadows == 1 && diffuse > 0.0)
            diffuse *= Shadow();
        sum += uLightColor[i].rgb * diffuse;
    }
    return sum;
}
)";

} // namespace

// `body` must not carry a version line, since GLSL wants that directive first and the head has it,
// nor declare the head's names again. It supplies main() and its own inputs. Lighting() loops up
// to uLightCount, so whoever sets that uniform must keep it within the head's eight array entries.
std::string LitFragment(std::string_view body) {
    return std::string(kLitFragmentHead) + std::string(body);
}

// The cutout test uses the full alpha product: texture 0.8 times colour 0.5 times vertex 1 is 0.4,
// dropped at a cutoff of 0.5, while an alpha equal to the cutoff stays. Interpolation shortens
// normals, so they are normalised again, and they are flipped on back faces so that both sides
// take light. Emission is added after lighting and so shows in the dark.
const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform int uCutout;
uniform float uCutoff;

void main() {
    vec4 base = texture(uTexture, vUV) * uColor * vColor;
    if (uCutout == 1 && base.a < uCutoff)
        discard;
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing)
            n = -n;
        rgb *= Lighting(n);
    }
    fragColor = vec4(rgb + uEmission, base.a);
}
)";

// Up to eight layers in two splat maps. Samplers are not indexed in a loop: GLSL 330 allows only constant indices
// into sampler arrays.
const char* const kTerrainFragment = R"(
in vec3 vNormal;
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uSplat0;
uniform sampler2D uSplat1;
uniform sampler2D uLayer0;
uniform sampler2D uLayer1;
uniform sampler2D uLayer2;
uniform sampler2D uLayer3;
uniform sampler2D uLayer4;
uniform sampler2D uLayer5;
uniform sampler2D uLayer6;
uniform sampler2D uLayer7;
uniform vec4 uLayerST[8]; // per layer: xy tiles across the terrain, zw the offset in tiles
uniform int uLayerCount;

vec3 Layer(sampler2D layer, int i) {
    return texture(layer, vUV * uLayerST[i].xy + uLayerST[i].zw).rgb;
}

void main() {
    vec4 w0 = texture(uSplat0, vUV);
    vec4 w1 = uLayerCount > 4 ? texture(uSplat1, vUV) : vec4(0.0);
    // Channels of layers that do not exist are zero in the maps; the weights blend in proportion to each other.
    vec3 sum = Layer(uLayer0, 0) * w0.r + Layer(uLayer1, 1) * w0.g + Layer(uLayer2, 2) * w0.b +
               Layer(uLayer3, 3) * w0.a;
    if (uLayerCount > 4)
        sum += Layer(uLayer4, 4) * w1.r + Layer(uLayer5, 5) * w1.g + Layer(uLayer6, 6) * w1.b +
               Layer(uLayer7, 7) * w1.a;
    float total = dot(w0, vec4(1.0)) + dot(w1, vec4(1.0));
    vec3 albedo = total > 0.0 ? sum / total : vec3(0.5);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing)
        n = -n;
    fragColor = vec4(albedo * Lighting(n), 1.0);
}
)";

// For casters placed by one matrix; skinned ones use kSkinnedShadowVertex. Neither passes anything
// on, so both suit the empty fragment stage.
const char* const kShadowVertex = R"(#version 330 core
in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";

// Depth is written by the fixed pipeline from gl_Position, so main() has nothing to do. No texture
// is read, so alpha has no say in the depth written.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// There is no model matrix: vertices must already be in the space uViewProj starts from. A
// two-component position is allowed, as GL fills the absent z with 0.
const char* const kBatchVertex = R"(#version 330 core
in vec3 aPosition;
in vec2 aTexCoord;
in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aTexCoord;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// White is the neutral value for each factor. With the glyph atlas, which reads as white with
// coverage in alpha, coverage 0.5 times vertex alpha 0.8 under a white tint gives 0.4.
const char* const kBatchFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
void main() { fragColor = texture(uTexture, vUV) * vColor * uTint; }
)";

// Needs no attributes, just a draw of three vertices: ids 0, 1 and 2 give (-1, -1), (3, -1) and
// (-1, 3), one triangle whose clipped remainder fills the viewport. Its z of 0 is not the far
// plane, so staying behind the scene depends on draw order or depth state.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vNdc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

// Subtracting the unprojected near point from the far one gives the view direction for perspective
// and orthographic cameras alike. The square root makes colour change fastest near the horizon:
// dir.y of 0.25 is already halfway to the zenith. Both branches meet at uHorizon when dir.y is 0.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
void main() {
    vec4 nearPoint = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 sky = dir.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(dir.y)) : mix(uHorizon, uGround, sqrt(-dir.y));
    fragColor = vec4(sky, 1.0);
}
)";

// Shares the sky's triangle, so a change to it or to vNdc reaches both passes.
const char* const kSaturationVertex = kSkyVertex;

// The luma weights add up to 1, so greys keep their value. Saturation 0 gives grey and 1 the
// source; pure red at 0.5 becomes about (0.606, 0.106, 0.106). If the image fills 960 of the
// copy's 1280 columns, uSourceScale.x is 0.75 and sampling stops there.
const char* const kSaturationFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uSourceScale; // the part of the copy the viewport's image fills
uniform float uSaturation;
void main() {
    vec4 c = texture(uSource, (vNdc * 0.5 + 0.5) * uSourceScale);
    float luma = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
    fragColor = vec4(mix(vec3(luma), c.rgb, uSaturation), c.a);
}
)";

// Only decides which pixels are visited; the fragment stage finds positions from depth. uModel
// must therefore be the inverse of uInverseDecal, or the box and the painted volume disagree.
const char* const kDecalVertex = R"(#version 330 core
in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";

// Rebuilds the world point behind each pixel from the copied depth, then moves it into the box,
// where anything beyond 0.5 on an axis is dropped. Depth is looked up by target pixel, but ndc is
// relative to the camera's rect: with x 100 and width 800, pixel 500 gives ndc 0. The image is
// projected along the box's z, local x from -0.5 to 0.5 becoming 0 to 1 before uTexST.
const char* const kDecalFragment = R"(#version 330 core
out vec4 fragColor;
uniform sampler2D uDepth;
uniform sampler2D uTexture;
uniform vec4 uViewport;      // x, y, width, height of the camera's rect in the target, pixels
uniform vec2 uDepthSize;     // size of the copied depth image, pixels
uniform mat4 uInverseViewProj;
uniform mat4 uInverseDecal;  // world to the decal's unit box
uniform vec4 uColor;
uniform vec4 uTexST;
void main() {
    float depth = texture(uDepth, gl_FragCoord.xy / uDepthSize).r;
    vec2 ndc = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw * 2.0 - 1.0;
    vec4 world = uInverseViewProj * vec4(ndc, depth * 2.0 - 1.0, 1.0);
    vec3 local = (uInverseDecal * vec4(world.xyz / world.w, 1.0)).xyz;
    if (any(greaterThan(abs(local), vec3(0.5))))
        discard;
    vec4 c = texture(uTexture, (local.xy + 0.5) * uTexST.xy + uTexST.zw) * uColor;
    fragColor = c;
}
)";

} // namespace engine::shaders
