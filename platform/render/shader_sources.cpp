#include "platform/render/shader_sources.h"

namespace engine::render {

std::string withVersion(const char* body, GlslTarget target, bool fragment, const std::string& defines) {
    std::string head = target == GlslTarget::Desktop330 ? "#version 330 core\n" : "#version 300 es\n";
    if (target == GlslTarget::Es300)
        head += fragment ? "precision highp float;\nprecision highp sampler2DShadow;\n"
                         : "precision highp float;\n";
    return head + defines + body;
}

std::string sceneDefines(const SceneVariant& v) {
    std::string d;
    if (v.shadows) d += "#define TRUCK_SHADOWS 1\n";
    if (v.textured) d += "#define TRUCK_TEXTURED 1\n";
    return d;
}

// Per-vertex mesh data, then the per-instance data of the batch (see draw_batches.h). A stretched
// shape's normals are divided by the stretch before they are turned, which keeps them at right angles
// to the stretched faces.
#define TRUCK_INSTANCE_TRANSFORM                                                   \
    "layout(location = 0) in vec3 aPosition;\n"                                    \
    "layout(location = 1) in vec3 aNormal;\n"                                      \
    "layout(location = 2) in vec2 aUv;\n"                                          \
    "layout(location = 3) in vec4 iPositionEmission;\n"                            \
    "layout(location = 4) in vec4 iRotation;\n"                                    \
    "layout(location = 5) in vec4 iSize;\n"                                        \
    "layout(location = 6) in vec4 iColor;\n"                                       \
    "layout(location = 7) in vec4 iUv;\n"                                          \
    "layout(location = 8) in vec4 aMaterial;\n"                                    \
    "layout(location = 9) in vec3 aSurface;\n"                                     \
    "vec3 turn(vec4 q, vec3 v) {\n"                                                \
    "    vec3 t = 2.0 * cross(q.xyz, v);\n"                                        \
    "    return v + q.w * t + cross(q.xyz, t);\n"                                  \
    "}\n"                                                                          \
    "vec3 worldPosition() {\n"                                                     \
    "    return iPositionEmission.xyz + turn(iRotation, aPosition * iSize.xyz);\n" \
    "}\n"

const char* const kSceneVertexShader = TRUCK_INSTANCE_TRANSFORM R"(
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vEmission;
#ifdef TRUCK_SHADOWS
// Metres the point looked up in the shadow map is moved out along its face's normal: a face lit at a
// slant otherwise shadows itself in stripes where its depth steps from texel to texel (acne).
uniform float uShadowNormalOffset;
out vec4 vLight;
#endif
void main() {
    vec3 world = worldPosition();
    vWorld = world;
    vNormal = turn(iRotation, aNormal / max(iSize.xyz, vec3(0.0001)));
    vUv = aUv * iUv.xy + iUv.zw;
    // A model's vertex brings its material's colour; the object's colour tints its paint (a
    // primitive's constant material is white paint, so its colour is the object's).
    vColor = vec4(aMaterial.rgb * mix(vec3(1.0), iColor.rgb, aMaterial.a), iColor.a);
    vEmission = max(iPositionEmission.w, aSurface.x);
#ifdef TRUCK_SHADOWS
    vLight = uLightViewProjection * vec4(world + normalize(vNormal) * uShadowNormalOffset, 1.0);
#endif
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Sun with a hardware-compared shadow map (each tap is already a 2x2 filtered comparison; four taps
// soften the edge further), a hemisphere ambient, glow for markers, distance fog, then gamma.
// Compiled in variants rather than branching on uniforms: a software renderer runs both sides of a
// branch for every pixel, so a picture without shadows or a batch without a texture would still pay
// for the shadow taps and the texture read.
const char* const kSceneFragmentShader = R"(
#ifdef TRUCK_TEXTURED
uniform sampler2D uTexture;
#endif
#ifdef TRUCK_SHADOWS
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
in vec4 vLight;
#endif
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uEye;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vEmission;
out vec4 fragColor;
#ifdef TRUCK_SHADOWS
float sunVisible(float facing) {
    if (facing <= 0.0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0015;
    float d = uShadowTexel * 0.75;
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(d, -d), p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-d, d), p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(d, d), p.z - bias));
    return sum * 0.25;
}
#else
float sunVisible(float facing) {
    return 1.0;
}
#endif
void main() {
#ifdef TRUCK_TEXTURED
    vec4 tex = texture(uTexture, vUv);
#else
    vec4 tex = vec4(1.0);
#endif
    vec3 albedo = vColor.rgb * tex.rgb;
    vec3 n = normalize(vNormal);
    float facing = dot(n, -uSunDirection);
    float sun = max(facing, 0.0) * sunVisible(facing);
    vec3 ambient = uAmbient * (0.65 + 0.35 * n.y);
    vec3 lit = albedo * (ambient + uSunColor * sun);
    lit = mix(lit, albedo * 1.15, vEmission);
    float fog = smoothstep(uFog.x, uFog.y, distance(vWorld, uEye)) * (1.0 - 0.6 * vEmission);
    vec3 color = mix(lit, uFogColor, fog);
    // sqrt: gamma 2.0, near enough to 2.2 and much cheaper per pixel.
    fragColor = vec4(sqrt(clamp(color, 0.0, 1.0)), vColor.a * tex.a);
}
)";

const char* const kShadowVertexShader = TRUCK_INSTANCE_TRANSFORM R"(
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * vec4(worldPosition(), 1.0);
}
)";

const char* const kShadowFragmentShader = R"(
void main() {
}
)";

// One triangle over the whole screen; each pixel's view direction picks its place in the gradient.
const char* const kSkyVertexShader = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

const char* const kSkyFragmentShader = R"(
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 sky = mix(uHorizon, uTop, pow(up, 0.55));
    // Below the horizon the fog colour: the far ground is lost in it.
    vec3 color = dir.y < 0.0 ? uFogColor : mix(uFogColor, sky, smoothstep(0.0, 0.08, up));
    fragColor = vec4(sqrt(clamp(color, 0.0, 1.0)), 1.0);
}
)";

// Positions in window pixels from the top left, as the interface extract gives them. Every vertex
// carries its colour and every shape a texture (a white texel for plain ones), so that a whole run of
// shapes goes to the driver in one draw.
const char* const kInterfaceVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 tint;
uniform vec2 screen;
out vec2 texel;
out vec4 shade;
void main() {
    texel = uv;
    shade = tint;
    gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kInterfaceFragmentShader = R"(
in vec2 texel;
in vec4 shade;
uniform sampler2D picture;
out vec4 fragment;
void main() {
    fragment = shade * texture(picture, texel);
}
)";

#undef TRUCK_INSTANCE_TRANSFORM

}  // namespace engine::render
