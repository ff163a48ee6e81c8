// The track's ground: lit and fogged like any mesh, with the red-light look. "_Fade" (0 normal,
// 1 red light) reddens the whole piece; "_StartPosition" and "_EndPosition" bound along z the red
// band drawn around the player's crowd while the light is red or blinking ("_Blink").
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float _Fade;
uniform float _Blink;
uniform vec4 _StartPosition;
uniform vec4 _EndPosition;
out vec4 fragColor;
void main() {
    float len = length(vNormal);
    vec3 n = len > 0.0 ? vNormal / len : vec3(0.0, 1.0, 0.0);
    // Both sides of a face are lit alike: thin panels and planes are seen from either side.
    float diffuse = abs(dot(n, -uLightDirection));
    vec3 color = vColor.rgb * (uAmbient + (vec3(1.0) - uAmbient) * diffuse);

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
