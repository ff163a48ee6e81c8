// The track's ground: lit and fogged like any mesh, with the red-light look. "_Fade" (0 normal,
// 1 red light) reddens the whole piece; "_StartPosition" and "_EndPosition" bound along z the red
// band drawn around the player's crowd while the light is red or blinking ("_Blink"). "_Pattern" (0 none,
// 1 mown stripes across the track, 2 wind-blown ripples, 3 slabs) is drawn every "_PatternSize" units in
// "_PatternColor", as strongly as its alpha.
in vec3 vWorld;
in vec4 vColor;
in vec3 vLight;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float _Fade;
uniform float _Blink;
uniform vec4 _StartPosition;
uniform vec4 _EndPosition;
uniform float _Pattern;
uniform float _PatternSize;
uniform vec4 _PatternColor;
out vec4 fragColor;

float Pattern(vec2 p) {
    float size = max(_PatternSize, 0.01);
    if (_Pattern > 2.5) {
        // Slabs with a soft joint between them.
        vec2 cell = fract(p / size);
        vec2 edge = min(cell, 1.0 - cell) * size;
        float joint = 1.0 - smoothstep(0.02, 0.09, min(edge.x, edge.y));
        float checker = mod(floor(p.x / size) + floor(p.y / size), 2.0);
        return max(joint, checker * 0.35);
    }
    if (_Pattern > 1.5) {
        // Crests that wander a little across the ground, as wind leaves them.
        float wave = sin(6.2831853 * (p.y + 0.6 * sin(p.x * 0.45)) / size);
        return smoothstep(0.55, 1.0, wave);
    }
    if (_Pattern > 0.5)
        return step(0.5, fract(p.y / size));
    return 0.0;
}

void main() {
    vec3 base = mix(vColor.rgb, _PatternColor.rgb, Pattern(vWorld.xz) * clamp(_PatternColor.a, 0.0, 1.0));
    vec3 color = base * vLight;

    float grey = dot(color, vec3(0.299, 0.587, 0.114));
    vec3 redLook = vec3(grey * 0.5 + 0.35, grey * 0.25, grey * 0.25);
    color = mix(color, redLook, clamp(_Fade, 0.0, 1.0) * 0.5);
    if (_EndPosition.z != _StartPosition.z) {
        float lo = min(_StartPosition.z, _EndPosition.z);
        float hi = max(_StartPosition.z, _EndPosition.z);
        float band = step(lo, vWorld.z) * step(vWorld.z, hi);
        color = mix(color, vec3(0.9, 0.08, 0.08), band * clamp(max(_Fade, _Blink), 0.0, 1.0) * 0.7);
    }

    float fog = exp(-uFogDensity * length(vWorld - uCameraPosition));
    color = mix(uFogColor, color, clamp(fog, 0.0, 1.0));
    fragColor = vec4(color, vColor.a);
}
