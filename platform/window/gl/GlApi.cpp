/*
 * Keeps one table of GL function pointers for the whole program: LoadGl fills it through the
 * caller's loader, and Gl hands it out once a load has found every name.
 */
#include "platform/window/gl/GlApi.h"

#include <stdexcept>

namespace engine {

namespace {
GlApi api;
bool loaded = false;
} // namespace

std::string LoadGl(GlProcLoader loader) {
    GlApi next;
    std::string missing;
#define TESS_GL_LOAD(type, name)                                                                                       \
    next.name = reinterpret_cast<type>(loader("gl" #name));                                                            \
    if (!next.name) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
    TESS_GL_FUNCTIONS(TESS_GL_LOAD)
#undef TESS_GL_LOAD
    if (missing.empty()) {
        // Copied only when complete, so a failed load leaves the earlier table untouched.
        api = next;
        loaded = true;
    }
    return missing;
}

const GlApi& Gl() {
    if (!loaded) throw std::logic_error("Gl: no OpenGL entry points are loaded (no window context was made)");
    return api;
}

} // namespace engine
