#pragma once

// In the browser the GL is WebGL 2, which is GLES 3.0: the page's GL library declares and provides it
// directly, so there is no function loader, and the context is never a desktop one.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() {
    return false;
}

// GLES spells the depth clear value as a float.
inline void glClearDepth(double depth) {
    glClearDepthf(static_cast<GLfloat>(depth));
}
