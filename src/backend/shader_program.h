#pragma once
#include <string>
#include <unordered_map>

#include "platform/math/math.h"

// A linked GL program from vertex and fragment source bodies. The version
// line is added here: desktop GL 3.3 core now; the bodies use only what
// GLSL ES 3.00 also accepts, so a phone build swaps the header alone.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    static const char* Header();

    // False and a logged error (with the compiler's words) when it does not build.
    bool Build(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody);
    void Use() const;
    unsigned id() const { return _program; }

    int Location(const char* uniform);
    void Set(const char* uniform, int v);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, const Vec2& v);
    void Set(const char* uniform, const Vec3& v);
    void Set(const char* uniform, const Vec4& v);
    void Set(const char* uniform, const Mat4& m);

private:
    unsigned _program = 0;
    std::unordered_map<std::string, int> _locations;
};
