// The engine's mesh inputs: one instance per renderer, its model matrix and colour per instance.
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
out vec3 vNormal;
out vec4 vColor;
// The sun and the ambient light, per vertex: the ground's faces are flat, so it is the same per pixel.
out vec3 vLight;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    float len = length(vNormal);
    vec3 n = len > 0.0 ? vNormal / len : vec3(0.0, 1.0, 0.0);
    // Both sides of a face are lit alike: thin panels and planes are seen from either side.
    float diffuse = abs(dot(n, -uLightDirection));
    vLight = uAmbient + (vec3(1.0) - uAmbient) * diffuse;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
