/*
 * Builds a GLSL program from two sources and sets its uniforms by name. The constructor compiles
 * both shaders, ties the shared attribute names to fixed locations, links, and throws with the GL
 * log if a step fails. Afterwards each Set overload asks Location for the uniform's place, which
 * queries GL once per name, and writes to whichever program is current, so Use has to come first.
 */
#include "platform/window/gl/GlProgram.h"

#include "platform/window/gl/GlApi.h"

#include <stdexcept>

namespace engine {

namespace {

std::string ShaderLog(unsigned shader) {
    const GlApi& gl = Gl();
    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one character is allotted, since GL reports a length of 0 when there is no log.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    gl.GetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

unsigned Compile(const std::string& program, GLenum kind, std::string_view source) {
    const GlApi& gl = Gl();
    const unsigned shader = gl.CreateShader(kind);
    const GLchar* text = source.data();
    // The length is passed explicitly because a string_view need not end in a zero.
    const GLint length = static_cast<GLint>(source.size());
    gl.ShaderSource(shader, 1, &text, &length);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = ShaderLog(shader);
        gl.DeleteShader(shader);
        throw std::runtime_error("GlProgram '" + program + "': the " +
                                 (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource)
    : name_(std::move(name)) {
    const GlApi& gl = Gl();
    const unsigned vs = Compile(name_, GL_VERTEX_SHADER, vertexSource);
    unsigned fs = 0;
    try {
        fs = Compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // A constructor that throws never reaches its destructor, so the vertex shader has to be
        // freed here.
        gl.DeleteShader(vs);
        throw;
    }
    id_ = gl.CreateProgram();
    gl.AttachShader(id_, vs);
    gl.AttachShader(id_, fs);
    // Bindings only take effect at the next link, so they must stand before LinkProgram. Names the
    // shaders do not use are ignored.
    gl.BindAttribLocation(id_, kPosition, "aPosition");
    gl.BindAttribLocation(id_, kNormal, "aNormal");
    gl.BindAttribLocation(id_, kTexCoord, "aTexCoord");
    gl.BindAttribLocation(id_, kColor, "aColor");
    gl.BindAttribLocation(id_, kBoneIndex, "aBoneIndex");
    gl.BindAttribLocation(id_, kBoneWeight, "aBoneWeight");
    gl.LinkProgram(id_);
    gl.DeleteShader(vs); // flagged for deletion; they go with the program
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl.GetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        gl.GetProgramInfoLog(id_, length, nullptr, log.data());
        // Freed by hand for the same reason as above: the destructor will not run after this
        // throw.
        gl.DeleteProgram(id_);
        throw std::runtime_error("GlProgram '" + name_ + "': the program does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    if (id_) Gl().DeleteProgram(id_);
}

void GlProgram::Use() const {
    Gl().UseProgram(id_);
}

// Misses are cached too: an unknown name stores -1 and is not looked up again. The copy into a
// string also supplies the terminating zero GetUniformLocation needs.
int GlProgram::Location(std::string_view uniform) const {
    const std::string key(uniform);
    if (auto it = locations_.find(key); it != locations_.end()) return it->second;
    const int location = Gl().GetUniformLocation(id_, key.c_str());
    locations_.emplace(key, location);
    return location;
}

void GlProgram::Set(std::string_view uniform, int value) const {
    Gl().Uniform1i(Location(uniform), value);
}
void GlProgram::Set(std::string_view uniform, float value) const {
    Gl().Uniform1f(Location(uniform), value);
}
void GlProgram::Set(std::string_view uniform, float x, float y) const {
    Gl().Uniform2f(Location(uniform), x, y);
}
void GlProgram::Set(std::string_view uniform, const Vector3& v) const {
    Gl().Uniform3f(Location(uniform), v.x, v.y, v.z);
}
void GlProgram::Set(std::string_view uniform, float x, float y, float z, float w) const {
    Gl().Uniform4f(Location(uniform), x, y, z, w);
}
void GlProgram::Set(std::string_view uniform, const Color& c) const {
    Gl().Uniform4f(Location(uniform), c.r, c.g, c.b, c.a);
}
void GlProgram::Set(std::string_view uniform, const Matrix4x4& m) const {
    Gl().UniformMatrix4fv(Location(uniform), 1, GL_FALSE, m.m);
}

void GlProgram::SetMatrices(std::string_view uniform, const Matrix4x4* values, int count) const {
    static_assert(sizeof(Matrix4x4) == 16 * sizeof(float), "matrices are passed as consecutive floats");
    // A count of 0 returns before values[0] is touched, so `values` may then be null.
    if (count > 0) Gl().UniformMatrix4fv(Location(uniform), count, GL_FALSE, values[0].m);
}
void GlProgram::SetArray4(std::string_view uniform, const float* values, int count) const {
    Gl().Uniform4fv(Location(uniform), count, values);
}

} // namespace engine
