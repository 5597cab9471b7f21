#pragma once
// A linked GLSL program with its uniform locations looked up once by name. Owns the GL program object; needs the
// window's context current whenever it is made, used or destroyed.

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    /// Attribute locations every program of this folder agrees on, so that one vertex layout serves several programs.
    enum Attribute : unsigned {
        kPosition = 0,
        kNormal = 1,
        kTexCoord = 2,
        kColor = 3,
        kBoneIndex = 4,
        kBoneWeight = 5
    };

    /// Compiles and links `vertexSource` and `fragmentSource` (GLSL 330 core). Throws std::runtime_error with the
    /// program's `name` and the compiler's log when either does not compile or the program does not link.
    GlProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Makes this the program that draws.
    void Use() const;
    /// Location of a uniform, -1 when the program has none by that name (GL then ignores the set).
    int Location(std::string_view uniform) const;

    /// Sets an int or sampler uniform of the program in use.
    void Set(std::string_view uniform, int value) const;
    /// Sets a float uniform of the program in use.
    void Set(std::string_view uniform, float value) const;
    /// Sets a vec2 uniform of the program in use.
    void Set(std::string_view uniform, float x, float y) const;
    /// Sets a vec3 uniform of the program in use.
    void Set(std::string_view uniform, const Vector3& value) const;
    /// Sets a vec4 uniform of the program in use.
    void Set(std::string_view uniform, float x, float y, float z, float w) const;
    /// Sets a vec4 uniform of the program in use to r, g, b, a.
    void Set(std::string_view uniform, const Color& value) const;
    /// Sets a mat4 uniform of the program in use (column-major, as Matrix4x4 stores it).
    void Set(std::string_view uniform, const Matrix4x4& value) const;
    /// Sets `count` elements of a mat4 array uniform from consecutive matrices.
    void SetMatrices(std::string_view uniform, const Matrix4x4* values, int count) const;
    /// Sets `count` elements of a vec4 array uniform; `values` holds count x 4 floats.
    void SetArray4(std::string_view uniform, const float* values, int count) const;

private:
    std::string name_;
    unsigned id_ = 0;
    mutable std::unordered_map<std::string, int> locations_;
};

} // namespace engine
