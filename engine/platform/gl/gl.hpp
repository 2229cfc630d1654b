#pragma once

// The one place the GL ES 3.0 API is included from.
#include <GLES3/gl3.h>
