// The OpenGL 3.3 core declarations every file of the GL backend includes. Entry points come from
// libglvnd's libGL, which dispatches to whichever context is current (SDL's window or EGL's).
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
