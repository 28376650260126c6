#pragma once
#include <string>
#include <unordered_map>

#include "platform/math/math.h"

// A linked GL program from vertex and fragment source bodies. The version
// line is added here: desktop GL 3.3 core now; the bodies use only what
// GLSL ES 3.00 also accepts, so a phone build swaps the header alone.
//
// The program is compiled and linked when it is first used, not when it is
// built: a renderer builds every variant it may need, and a frame uses only
// some of them. Mesa's software GL compiles each linked program to machine
// code with LLVM and keeps what it made, a megabyte or so a program, so a
// variant no frame draws with costs nothing.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    static const char* Header();

    // Keeps the bodies for the first use; false when one is empty. A body
    // that does not compile is found at that first use: a logged error with
    // the compiler's words, and the program then draws nothing.
    bool Build(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody);
    void Use();
    // The GL program, compiled now if it was not yet (0 when it does not build).
    unsigned id();

    int Location(const char* uniform);
    void Set(const char* uniform, int v);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, const Vec2& v);
    void Set(const char* uniform, const Vec3& v);
    void Set(const char* uniform, const Vec4& v);
    void Set(const char* uniform, const Mat4& m);

private:
    bool Link();

    std::string _name, _vertexBody, _fragmentBody;  // held until the first use
    bool _linked = false;  // tried, whether it built or not
    unsigned _program = 0;
    std::unordered_map<std::string, int> _locations;
};
