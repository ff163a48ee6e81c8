#pragma once

#include <string_view>

namespace engine::shaders {

// Written in the subset GL 3.3 core and GLES 3.0 share; GlProgram adds the version line.

/// Lit, fogged meshes, one instance per renderer. Every material may carry the ground's red-light
/// properties: "_Fade" (0 normal, 1 red look), "_Blink", and "_StartPosition"/"_EndPosition" bounding
/// along z the red band drawn on the ground while the light is red or blinking.
inline constexpr std::string_view kLitVertex = R"(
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

inline constexpr std::string_view kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFade;
uniform float uBlink;
uniform vec4 uStartPosition;
uniform vec4 uEndPosition;
out vec4 fragColor;
void main() {
    float len = length(vNormal);
    vec3 n = len > 0.0 ? vNormal / len : vec3(0.0, 1.0, 0.0);
    // Both sides of a face are lit alike: thin panels and planes are seen from either side.
    float diffuse = abs(dot(n, -uLightDirection));
    vec3 color = vColor.rgb * (uAmbient + (vec3(1.0) - uAmbient) * diffuse);

    float grey = dot(color, vec3(0.299, 0.587, 0.114));
    vec3 redLook = vec3(grey * 0.5 + 0.35, grey * 0.25, grey * 0.25);
    color = mix(color, redLook, clamp(uFade, 0.0, 1.0) * 0.5);
    if (uEndPosition.z != uStartPosition.z) {
        float lo = min(uStartPosition.z, uEndPosition.z);
        float hi = max(uStartPosition.z, uEndPosition.z);
        float band = step(lo, vWorld.z) * step(vWorld.z, hi);
        color = mix(color, vec3(0.9, 0.08, 0.08), band * clamp(max(uFade, uBlink), 0.0, 1.0) * 0.7);
    }

    float fog = exp(-uFogDensity * length(vWorld - uCameraPosition));
    color = mix(uFogColor, color, clamp(fog, 0.0, 1.0));
    fragColor = vec4(color, vColor.a);
}
)";

/// Textured quads: text glyphs, plain rectangles (a white texel of the font atlas) and particles.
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
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

}  // namespace engine::shaders
