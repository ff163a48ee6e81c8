#pragma once

#include <string_view>

namespace engine::shaders {

// Written in the subset GL 3.3 core and GLES 3.0 share; GlProgram adds the version line.

/// Every mesh shader's vertex stage: one instance per renderer, its model matrix and colour per
/// instance. Registered shaders take the same inputs (see ShaderSource).
inline constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

/// "lit": the sun and the ambient light on the renderer's colour, then fog. The light is worked out
/// per vertex: the shapes are flat-faced or small on screen, and a fragment is the costly place.
inline constexpr std::string_view kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uAmbient;
out vec3 vWorld;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 normal = mat3(model) * aNormal;
    float len = length(normal);
    vec3 n = len > 0.0 ? normal / len : vec3(0.0, 1.0, 0.0);
    // Both sides of a face are lit alike: thin panels and planes are seen from either side.
    float diffuse = abs(dot(n, -uLightDirection));
    vWorld = world.xyz;
    vColor = vec4(aColor.rgb * (uAmbient + (vec3(1.0) - uAmbient) * diffuse), aColor.a);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr std::string_view kLitFragment = R"(
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    float fog = exp(-uFogDensity * length(vWorld - uCameraPosition));
    fragColor = vec4(mix(uFogColor, vColor.rgb, clamp(fog, 0.0, 1.0)), vColor.a);
}
)";

/// "unlit": the renderer's colour as it is, then fog; for glows, backdrops and see-through panels.
inline constexpr std::string_view kUnlitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    float fog = exp(-uFogDensity * length(vWorld - uCameraPosition));
    fragColor = vec4(mix(uFogColor, vColor.rgb, clamp(fog, 0.0, 1.0)), vColor.a);
}
)";

/// Textured quads: text glyphs, plain rectangles (a white texel of the font atlas), particles and the
/// interface's pictures; one-channel masks are read as white with that coverage.
inline constexpr std::string_view kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

inline constexpr std::string_view kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uAtlas, vUv);
}
)";

/// The world's particle sparks: a square per instance, turned to face the camera, in its colour.
inline constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec4 vColor;
void main() {
    vec3 world = aCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCenterSize.w;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr std::string_view kParticleFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

}  // namespace engine::shaders
