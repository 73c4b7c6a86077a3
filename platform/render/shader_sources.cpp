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
    if (v.textured || v.water) d += "#define TRUCK_TEXTURED 1\n";
    if (v.water)
        d += "#define TRUCK_WATER 1\n";
    else if (v.vertexLit)
        d += v.textured ? "#define TRUCK_VERTEX_LIGHT 1\n"
                        : "#define TRUCK_VERTEX_LIGHT 1\n#define TRUCK_VERTEX_SHOWN 1\n";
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
    "layout(location = 10) in vec4 iMaterial;\n"                                   \
    "vec3 turn(vec4 q, vec3 v) {\n"                                                \
    "    vec3 t = 2.0 * cross(q.xyz, v);\n"                                        \
    "    return v + q.w * t + cross(q.xyz, t);\n"                                  \
    "}\n"                                                                          \
    "vec3 worldPosition() {\n"                                                     \
    "    return iPositionEmission.xyz + turn(iRotation, aPosition * iSize.xyz);\n" \
    "}\n"

// The last steps of every pixel of the 3D picture, shared by the scene and the sky so that the far
// fog and the horizon meet without a seam. The tone curve leaves light up to 0.7 as it is and rolls
// what lies above off toward 1 instead of clipping it; it scales the colour by its brightest channel,
// so a bright colour keeps its hue (a curve per channel turns a bright orange yellow). The sRGB
// encoding is a cheap fit of the exact curve, which would cost a software renderer a pow per channel.
#define TRUCK_DISPLAY                                                                                 \
    "vec3 toneMapped(vec3 x) {\n"                                                                     \
    "    x = max(x, vec3(0.0));\n"                                                                    \
    "    float m = max(max(x.r, x.g), x.b);\n"                                                        \
    "    float over = max(m - 0.7, 0.0) * (1.0 / 0.3);\n"                                             \
    "    return x * ((min(m, 0.7) * (1.0 + over) + 0.3 * over) / ((1.0 + over) * max(m, 0.0001)));\n" \
    "}\n"                                                                                             \
    "vec3 encoded(vec3 x) {\n"                                                                        \
    "    x = clamp(x, 0.0, 1.0);\n"                                                                   \
    "    return clamp(1.14374 * (sqrt(x) - 0.126893 * x), 0.0, 1.0);\n"                               \
    "}\n"

// The colour shown for light `lit` on a surface of `albedo`: the tone curve, then the fog, then the
// glow (up to 1 toward the base colour at full strength whatever the light, past the tone curve so
// that a marker keeps the colour it was given; above 1 a lamp that burns toward white). Needs
// TRUCK_DISPLAY's tone curve before it.
#define TRUCK_SHOWN                                                               \
    /* The fog's colour as the display shows it: the same for every pixel. */     \
    "uniform vec3 uFogShown;\n"                                                   \
    "vec3 shownColour(vec3 lit, vec3 albedo, float fog, float emission) {\n"      \
    "    float glow = min(emission, 1.0);\n"                                      \
    "    vec3 lamp = min(albedo * 1.15, vec3(1.0));\n"                            \
    "    lamp += (vec3(1.0) - lamp) * clamp(0.1 * (emission - 1.0), 0.0, 1.0);\n" \
    "    vec3 shaded = mix(toneMapped(lit), uFogShown, fog);\n"                   \
    "    vec3 glowing = mix(lamp, uFogShown, fog * 0.4);\n"                       \
    "    return mix(shaded, glowing, glow);\n"                                    \
    "}\n"

// A simple physically based surface in linear light: Lambert diffuse and a GGX highlight with
// Schlick's Fresnel from the sun, light from the sky above and the ground below, and the sky's and
// the ground's reflection at grazing angles and on metal. Worked out per pixel, or per vertex on a
// software renderer (below). Split into what multiplies the surface's albedo and what adds to it, so
// that the pixel can put in its texture and the sun's shadow: the surface shows
// albedo * (ambient + sun * shadow) + highlight * shadow + reflected.
#define TRUCK_LIGHTING \
    "uniform vec3 uSunDirection;\n"                                                                         \
    "uniform vec3 uSunColor;\n"                                                                             \
    "uniform vec3 uSkyAmbient;\n"                                                                           \
    "uniform vec3 uGroundAmbient;\n"                                                                        \
    "uniform vec3 uSkyTop;\n"                                                                               \
    "uniform vec3 uSkyHorizon;\n"                                                                           \
    "uniform vec3 uEye;\n"                                                                                  \
    "uniform vec2 uFog;\n"                                                                                  \
    "float fifth(float x) {\n"                                                                              \
    "    float x2 = x * x;\n"                                                                               \
    "    return x2 * x2 * x;\n"                                                                             \
    "}\n"                                                                                                   \
    /* What the sky and the ground around give a surface reflecting along r: the horizon between */        \
    /* them blurred the more, the rougher the surface. */                                                  \
    "vec3 surroundings(vec3 r, float roughness) {\n"                                                        \
    "    float blur = 0.02 + 0.4 * roughness;\n"                                                            \
    "    return mix(uGroundAmbient, mix(uSkyHorizon, uSkyTop, sqrt(max(r.y, 0.0))), smoothstep(-blur, blur, "  \
    "r.y));\n"                                                                                              \
    "}\n"                                                                                                   \
    "struct SurfaceLight {\n"                                                                               \
    "    vec3 ambient;\n"                                                                                   \
    "    vec3 sun;\n"                                                                                       \
    "    vec3 highlight;\n"                                                                                 \
    "    vec3 reflected;\n"                                                                                 \
    "};\n"                                                                                                  \
    /* n and v of length 1; v toward the eye. */                                                           \
    "SurfaceLight surfaceLight(vec3 n, vec3 v, vec3 albedo, float roughness, float metalness) {\n"          \
    "    float nl = max(dot(n, -uSunDirection), 0.0);\n"                                                    \
    "    float nv = max(dot(n, v), 0.001);\n"                                                               \
    "    vec3 h = normalize(v - uSunDirection);\n"                                                          \
    "    float nh = max(dot(n, h), 0.0);\n"                                                                 \
    "    float vh = max(dot(v, h), 0.0);\n"                                                                 \
    "    vec3 f0 = mix(vec3(0.04), albedo, metalness);\n"                                                   \
    "    vec3 fresnel = f0 + (1.0 - f0) * fifth(1.0 - vh);\n"                                               \
    "    float a2 = roughness * roughness * roughness * roughness;\n"                                       \
    "    float dn = nh * nh * (a2 - 1.0) + 1.0;\n"                                                          \
    "    float k = (roughness + 1.0) * (roughness + 1.0) * 0.125;\n"                                        \
    /* GGX distribution times Smith-Schlick visibility, times pi: the sun's colour is the light that */   \
    /* a white Lambert surface facing it shows (the pi of the diffuse term folded in). */                  \
    "    float spot = a2 / (dn * dn * 4.0 * (nl * (1.0 - k) + k) * (nv * (1.0 - k) + k));\n"                \
    "    float diffuse = 1.0 - metalness;\n"                                                                \
    "    SurfaceLight l;\n"                                                                                 \
    "    l.sun = diffuse * (1.0 - fresnel) * uSunColor * nl;\n"                                             \
    "    l.highlight = fresnel * spot * uSunColor * nl;\n"                                                  \
    "    l.ambient = diffuse * mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);\n"                        \
    /* The surroundings in the surface: strong on metal and at grazing angles, dimmed on rough */          \
    /* matter. */                                                                                          \
    "    vec3 sheen = f0 + (max(vec3(1.0 - roughness), f0) - f0) * fifth(1.0 - nv);\n"                      \
    "    l.reflected = surroundings(reflect(-v, n), roughness) * sheen * (1.0 - 0.6 * roughness);\n"         \
    "    return l;\n"                                                                                       \
    "}\n"

// Per-pixel lighting gives every pixel its own normal and view, which a software renderer pays for in
// every pixel of a picture that is mostly ground and road. With TRUCK_VERTEX_LIGHT the light and the
// fog are worked out at the vertices and blended across each triangle, which on the models' flat faces
// and the tiled ground gives nearly the same picture; only the texture, the shadow and the display
// curve stay per pixel. (Water keeps its per-pixel ripples either way.)
// Without a texture (most of the models) the vertex knows all the pixel would: there the colour shown
// is worked out per vertex too (TRUCK_VERTEX_SHOWN), in the sun's shadow and out of it, and the pixel
// only picks between them by its shadow.
const char* const kSceneVertexShader = TRUCK_INSTANCE_TRANSFORM TRUCK_LIGHTING TRUCK_DISPLAY TRUCK_SHOWN R"(
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec2 vUv;
out vec4 vColor;
#ifdef TRUCK_VERTEX_SHOWN
// The colour shown (in the sun's shadow, when there are shadows), and in the sun.
out vec3 vShown;
#ifdef TRUCK_SHADOWS
out vec3 vShownSunlit;
#endif
#elif defined(TRUCK_VERTEX_LIGHT)
// What the surface gives back of the light, as SurfaceLight has it.
out vec3 vAmbient;
out vec3 vReflected;
#ifdef TRUCK_SHADOWS
out vec3 vSun;
out vec3 vHighlight;
#endif
// The fog's share, and the glow.
out vec2 vFogGlow;
#else
out vec3 vWorld;
out vec3 vNormal;
out vec3 vMaterial;
#endif
#ifdef TRUCK_SHADOWS
// Metres the point looked up in the shadow map is moved out along its face's normal: a face lit at a
// slant otherwise shadows itself in stripes where its depth steps from texel to texel (acne).
uniform float uShadowNormalOffset;
out vec4 vLight;
#endif
#ifdef TRUCK_WATER
// Metres from the surface's corner along its two sides, and the sides' lengths: the shore is where
// either comes near an edge.
out vec4 vShore;
#endif
void main() {
    vec3 world = worldPosition();
    vec3 normal = turn(iRotation, aNormal / max(iSize.xyz, vec3(0.0001)));
    vUv = aUv * iUv.xy + iUv.zw;
    // A model's vertex brings its material's colour; the object's colour tints its paint (a
    // primitive's constant material is white paint, so its colour is the object's). Its metalness
    // and roughness too; a primitive's are below 0, which leaves the object's own.
    vColor = vec4(aMaterial.rgb * mix(vec3(1.0), iColor.rgb, aMaterial.a), iColor.a);
    vec3 material = vec3(aSurface.z < 0.0 ? iMaterial.x : max(aSurface.z, 0.04), aSurface.y < 0.0 ? iMaterial.y : aSurface.y,
                         max(iPositionEmission.w, aSurface.x));
#ifdef TRUCK_VERTEX_LIGHT
    vec3 toEye = uEye - world;
    float eyeDistance = length(toEye);
    SurfaceLight l = surfaceLight(normalize(normal), toEye / max(eyeDistance, 0.0001), vColor.rgb, material.x, material.y);
    float fog = smoothstep(uFog.x, uFog.y, eyeDistance);
#ifdef TRUCK_VERTEX_SHOWN
    vec3 shade = vColor.rgb * l.ambient + l.reflected;
    vec3 sunlit = shade + vColor.rgb * l.sun + l.highlight;
#ifdef TRUCK_SHADOWS
    vShown = shownColour(shade, vColor.rgb, fog, material.z);
    vShownSunlit = shownColour(sunlit, vColor.rgb, fog, material.z);
#else
    vShown = shownColour(sunlit, vColor.rgb, fog, material.z);
#endif
#elif defined(TRUCK_SHADOWS)
    vAmbient = l.ambient;
    vSun = l.sun;
    vHighlight = l.highlight;
    vReflected = l.reflected;
#else
    vAmbient = l.ambient + l.sun;
    vReflected = l.reflected + l.highlight;
#endif
#ifndef TRUCK_VERTEX_SHOWN
    vFogGlow = vec2(fog, material.z);
#endif
#else
    vWorld = world;
    vNormal = normal;
    vMaterial = material;
#endif
#ifdef TRUCK_SHADOWS
    vLight = uLightViewProjection * vec4(world + normalize(normal) * uShadowNormalOffset, 1.0);
#endif
#ifdef TRUCK_WATER
    vShore = vec4(aUv * iSize.xz, iSize.xz);
#endif
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The scene's pixels: the light above with the sun's shadow from a hardware-compared map (each tap is
// already a 2x2 filtered comparison, four taps soften the edge further), glow, distance fog, then the
// display curve. Compiled in variants rather than branching on uniforms: a software renderer runs both
// sides of a branch for every pixel, so a picture without shadows or a batch without a texture would
// still pay for the shadow taps and the texture read.
const char* const kSceneFragmentShader = TRUCK_DISPLAY TRUCK_SHOWN R"(
#ifdef TRUCK_TEXTURED
uniform sampler2D uTexture;
#endif
#ifdef TRUCK_SHADOWS
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
in vec4 vLight;
#endif
#ifdef TRUCK_WATER
in vec4 vShore;
#endif
in vec2 vUv;
in vec4 vColor;
#ifdef TRUCK_VERTEX_SHOWN
in vec3 vShown;
#ifdef TRUCK_SHADOWS
in vec3 vShownSunlit;
#endif
#elif defined(TRUCK_VERTEX_LIGHT)
in vec3 vAmbient;
in vec3 vReflected;
#ifdef TRUCK_SHADOWS
in vec3 vSun;
in vec3 vHighlight;
#endif
in vec2 vFogGlow;
#else
)" TRUCK_LIGHTING R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vMaterial;
#endif
out vec4 fragColor;
#ifdef TRUCK_SHADOWS
float sunVisible() {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0015;
#ifdef TRUCK_VERTEX_LIGHT
    // One tap, already a filtered 2x2 comparison: a software renderer reads every texel of every tap.
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
#else
    float d = uShadowTexel * 0.75;
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(d, -d), p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-d, d), p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(d, d), p.z - bias));
    return sum * 0.25;
#endif
}
#else
float sunVisible() {
    return 1.0;
}
#endif
void main() {
#ifdef TRUCK_VERTEX_SHOWN
#ifdef TRUCK_SHADOWS
    fragColor = vec4(encoded(mix(vShown, vShownSunlit, sunVisible())), vColor.a);
#else
    fragColor = vec4(encoded(vShown), vColor.a);
#endif
#else
#ifdef TRUCK_TEXTURED
    vec4 tex = texture(uTexture, vUv);
    // The texture's colours are sRGB: to linear light (a cubic fit of the curve).
    tex.rgb = tex.rgb * (tex.rgb * (tex.rgb * 0.305306 + 0.682171) + 0.012523);
#else
    vec4 tex = vec4(1.0);
#endif
    vec3 albedo = vColor.rgb * tex.rgb;
    float alpha = vColor.a * tex.a;
#ifdef TRUCK_VERTEX_LIGHT
#ifdef TRUCK_SHADOWS
    float shadow = sunVisible();
    vec3 lit = albedo * (vAmbient + vSun * shadow) + vHighlight * shadow + vReflected;
#else
    vec3 lit = albedo * vAmbient + vReflected;
#endif
    float fog = vFogGlow.x;
    float emission = vFogGlow.y;
#else
    float roughness = vMaterial.x;
    float metalness = vMaterial.y;
    float emission = vMaterial.z;
    vec3 n = normalize(vNormal);
    vec3 toEye = uEye - vWorld;
    float eyeDistance = length(toEye);
    vec3 v = toEye / max(eyeDistance, 0.0001);
#ifdef TRUCK_WATER
    // Two crossing sets of ripples (the texture's grain, moved by its offset, once as it lies and
    // once turned and smaller) tilt the surface; a rippled mirror of the sky, dark and deep below.
    // The grain lies between 0.8 and 1 in linear light; the second read is decoded roughly (squared).
    float rippleA = (tex.g - 0.9) * 5.0;
    float rippleB = texture(uTexture, vUv.yx * 1.7 + vec2(0.31, 0.57)).g;
    rippleB = (rippleB * rippleB - 0.9) * 5.0;
    n = normalize(n + vec3(rippleA, 0.0, rippleB) * 0.35);
    albedo = vColor.rgb * (1.0 + 0.5 * rippleA);
    roughness = 0.12;
#endif
    SurfaceLight l = surfaceLight(n, v, albedo, roughness, metalness);
    float shadow = sunVisible();
#ifdef TRUCK_WATER
    // Less of the sky than a mirror would give: water must read as deep at a glance, not as ice.
    l.reflected *= 0.45;
#endif
    vec3 lit = albedo * (l.ambient + l.sun * shadow) + l.highlight * shadow + l.reflected;
#ifdef TRUCK_WATER
    // The shore: a lighter band of shallows and foam along the edges, frayed by the ripples.
    float shore = min(min(vShore.x, vShore.z - vShore.x), min(vShore.y, vShore.w - vShore.y));
    float foam = 1.0 - smoothstep(0.2, 1.6, shore + 0.8 * rippleA);
    float nl = max(dot(n, -uSunDirection), 0.0);
    lit = mix(lit, (uSkyAmbient + uSunColor * nl) * 0.8, foam * 0.65);
    float grazing = fifth(1.0 - max(dot(n, v), 0.001));
    alpha = max(alpha, mix(0.9, 1.0, grazing));
#endif
    float fog = smoothstep(uFog.x, uFog.y, eyeDistance);
#endif
    fragColor = vec4(encoded(shownColour(lit, albedo, fog, emission)), alpha);
#endif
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
// Puffs of smoke and dust: a square per puff turned to face the camera, its corners made from the
// vertex number (no vertex buffer), the per-puff data one instance each.
const char* const kParticleVertexShader = R"(
layout(location = 0) in vec4 iCentreSize;
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uCamera;
uniform vec2 uFog;
out vec2 vCorner;
out vec4 vColor;
out float vFog;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vCorner = corner;
    vColor = iColor;
    vec3 world = iCentreSize.xyz + (uRight * corner.x + uUp * corner.y) * (0.5 * iCentreSize.w);
    vFog = clamp((distance(world, uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A soft round edge: full in the middle, thinning to nothing at the rim of the square's circle.
const char* const kParticleFragmentShader = TRUCK_DISPLAY R"(
uniform vec3 uLight;
uniform vec3 uFogColor;
in vec2 vCorner;
in vec4 vColor;
in float vFog;
out vec4 fragColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.0, 1.0, r2));
    if (a < 0.004) discard;
    vec3 c = mix(vColor.rgb * uLight, uFogColor, vFog);
    fragColor = vec4(encoded(toneMapped(c)), a);
}
)";

const char* const kSkyVertexShader = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// The dome: the gradient from the horizon up, the sun's disc and its glare, and soft clouds laid on
// a plane high above, thinning toward the horizon where they meet the fog's colour. The clouds are
// value noise baked once into a repeating texture (cloud_texture.h): the sky covers much of the
// picture, and a software renderer would pay a dozen hashes a pixel to work them out.
const char* const kSkyFragmentShader = TRUCK_DISPLAY R"(
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec2 uCloudShift;
uniform sampler2D uClouds;
// The cloud texture's repeat, in units of the cloud plane.
uniform float uCloudTile;
// The noise's level above which there is cloud: lower for a cloudier sky.
uniform float uCloudLevel;
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
    float up = clamp(dir.y, 0.0, 1.0);
    // Near enough to up^0.55 (steep over the horizon, flat overhead) without a pow per pixel.
    float rootUp = sqrt(up);
    vec3 sky = mix(uHorizon, uTop, rootUp * (0.9 + 0.1 * rootUp));
    float toSun = max(dot(dir, uToSun), 0.0);
    float toSun2 = toSun * toSun;
    float toSun8 = toSun2 * toSun2;
    toSun8 *= toSun8;
    float toSun64 = toSun8 * toSun8;
    toSun64 *= toSun64 * toSun64;
    sky += uSunColor * (0.25 * toSun8 + 0.5 * toSun64);
    if (dir.y > 0.02) {
        vec2 p = dir.xz / dir.y * 0.9 + uCloudShift;
        float c = texture(uClouds, p / uCloudTile).r;
        float cover = smoothstep(uCloudLevel, uCloudLevel + 0.3, c) * smoothstep(0.02, 0.25, dir.y);
        vec3 cloud = mix(uHorizon * 0.85, vec3(1.0), 0.4 + 0.6 * smoothstep(uCloudLevel, uCloudLevel + 0.45, c)) * (0.8 + 0.4 * uSunColor);
        sky = mix(sky, cloud, cover * 0.85);
    }
    // The sun's disc over the clouds' thin edges.
    sky = mix(sky, uSunColor * 3.0 + vec3(1.0), smoothstep(0.9995, 0.99975, toSun));
    // Below the horizon the fog colour: the far ground is lost in it.
    vec3 color = dir.y < 0.0 ? uFogColor : mix(uFogColor, sky, smoothstep(0.0, 0.08, up));
    fragColor = vec4(encoded(toneMapped(color)), 1.0);
}
)";

// The sky drawn at a fraction of the picture's resolution, laid behind the scene and blended up: its
// gradient, glare and clouds are soft, so a software renderer shades a sixteenth of its pixels.
const char* const kSkyPictureFragmentShader = R"(
uniform sampler2D uSky;
in vec2 vNdc;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uSky, vNdc * 0.5 + 0.5).rgb, 1.0);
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
#undef TRUCK_DISPLAY
#undef TRUCK_LIGHTING
#undef TRUCK_SHOWN

}  // namespace engine::render
