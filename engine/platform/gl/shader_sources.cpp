/*
 * Holds the GLSL ES 3.00 text of three vertex and fragment shader pairs, which C++ code compiles
 * by pointer and feeds through uniforms looked up by name. Attribute locations are fixed in the
 * text, so vertex array setup has to use the same numbers. Each vertex shader's outputs must match
 * its fragment shader's inputs in name and type. The fog code is a macro of string literals pasted
 * into two of the fragment shaders, and both pass it the interpolated world position.
 */
#include "engine/platform/gl/shader_sources.hpp"

// Shared by the lit and unlit fragment shaders.
#define CC_FOG_GLSL                                                                  \
    "uniform vec3 uCameraPosition;\n"                                                \
    "uniform vec3 uFogColor;\n"                                                      \
    "uniform vec3 uFogRange; // start, end, on (0 or 1)\n"                           \
    "vec3 ApplyFog(vec3 color, vec3 world) {\n"                                      \
    "    if (uFogRange.z < 0.5) return color;\n"                                     \
    "    float d = distance(world, uCameraPosition);\n"                              \
    "    float span = max(uFogRange.y - uFogRange.x, 1e-4);\n"                       \
    "    return mix(uFogColor, color, clamp((uFogRange.y - d) / span, 0.0, 1.0));\n" \
    "}\n"

namespace engine::gl::shaders {

// The normal gets its own matrix because a model matrix with uneven scale would tilt it off the
// surface. Its length is left alone here, as the fragment shader normalizes it anyway.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Interpolation shortens normals, hence the normalize before any lighting. The ambient blend
// follows n.y: 0.5 gives half equator and half sky, -1 gives pure ground. uToLight has to be a
// unit vector pointing from the surface to the light, or the diffuse term scales wrongly. Fog
// comes after lighting: with a range of 10 to 30 and a distance of 25 the factor is (30 - 25) / 20
// = 0.25, so a quarter of the lit colour remains.
const char* const kLitFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec3 vWorld;\n"
    "in vec3 vNormal;\n"
    "uniform vec4 uColor;\n"
    "uniform vec3 uSky;\n"
    "uniform vec3 uEquator;\n"
    "uniform vec3 uGround;\n"
    "uniform vec3 uToLight;\n"
    "uniform vec3 uLightColor;\n" CC_FOG_GLSL
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    vec3 n = normalize(vNormal);\n"
    "    vec3 ambient = n.y >= 0.0 ? mix(uEquator, uSky, n.y) : mix(uEquator, uGround, -n.y);\n"
    "    vec3 light = ambient + max(dot(n, uToLight), 0.0) * uLightColor;\n"
    "    fragColor = vec4(ApplyFog(uColor.rgb * light, vWorld), uColor.a);\n"
    "}\n";

// No model matrix here: positions must arrive already in world space, which is also what the fog
// distance is measured in.
const char* const kUnlitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Only the colour is fogged. Alpha stays texture times tint, so a transparent texel remains
// transparent at any distance.
const char* const kUnlitFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec3 vWorld;\n"
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "uniform sampler2D uTexture;\n" CC_FOG_GLSL
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    vec4 c = texture(uTexture, vUv) * vColor;\n"
    "    fragColor = vec4(ApplyFog(c.rgb, vWorld), c.a);\n"
    "}\n";

#undef CC_FOG_GLSL

// All corners of a rectangle carry the same aShape, so interpolation leaves it constant, while
// aLocal varies into the pixel's offset from the centre. The fragment shader needs both to measure
// the distance to the rounded edge.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// vShape: half width, half height, corner radius, 1 for a glyph from the atlas.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
uniform sampler2D uAtlas;
out vec4 fragColor;
float RoundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    float alpha = vColor.a;
    if (vShape.w > 0.5) alpha *= texture(uAtlas, vUv).r;
    if (vShape.z > 0.0) alpha *= clamp(0.5 - RoundedBox(vLocal, vShape.xy, vShape.z), 0.0, 1.0);
    fragColor = vec4(vColor.rgb, alpha);
}
)";

}  // namespace engine::gl::shaders
