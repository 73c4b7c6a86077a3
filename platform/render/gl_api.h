#pragma once

// The OpenGL entry points the renderer calls: libepoxy's on the desktop (OpenGL 3.3 core), the OpenGL
// ES 3.0 headers in the browser build, where they are WebGL2's.

#if defined(TRUCKGAME_GLES)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
