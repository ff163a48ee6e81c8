// The sky on the backdrop behind everything: "_HorizonColor" at the horizon rising to "_TopColor"
// overhead, with a bright band along the horizon; below it, it melts into the fog the far track fades
// into, so ground and sky meet without a seam.
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
out vec4 fragColor;
void main() {
    float up = normalize(vWorld - uCameraPosition).y;
    vec3 sky = mix(_HorizonColor.rgb, _TopColor.rgb, smoothstep(0.0, 0.32, up));
    sky += vec3(0.08) * (1.0 - smoothstep(0.0, 0.05, abs(up - 0.01)));
    vec3 color = mix(uFogColor, sky, smoothstep(-0.04, 0.02, up));
    fragColor = vec4(color, 1.0);
}
