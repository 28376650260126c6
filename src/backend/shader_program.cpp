/*
 * Holds shader sources until they are needed, then compiles, links and serves the program along
 * with its uniform locations. Build only stores the bodies; the first id(), reached through Use or
 * Location, runs Link once. Set writes to whichever program is current in GL, so Use must come
 * before it.
 */
#include "backend/shader_program.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/log/log.h"

namespace {

// Returns a shader the caller must delete, or 0 after logging the compiler's message.
unsigned Compile(GLenum kind, const std::string& name, const std::string& body) {
    // The header goes first because GLSL wants #version ahead of any other code.
    std::string source = std::string(ShaderProgram::Header()) + body;
    const char* text = source.c_str();
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("Shader '" + name + "' (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (_program) glDeleteProgram(_program);
}

const char* ShaderProgram::Header() {
#ifdef TP_GLES
    // GLSL ES gives fragment shaders no default float precision, so one is declared here.
    return "#version 300 es\nprecision mediump float;\n";
#else
    return "#version 330 core\n";
#endif
}

bool ShaderProgram::Build(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody) {
    // Building again starts over: the old program goes, and its cached locations with it, since
    // they mean nothing in another program.
    if (_program) glDeleteProgram(_program);
    _program = 0;
    _linked = false;
    _locations.clear();
    _name = name;
    _vertexBody = vertexBody;
    _fragmentBody = fragmentBody;
    if (vertexBody.empty() || fragmentBody.empty()) {
        Log::Error("Shader '" + name + "' has no " + (vertexBody.empty() ? "vertex" : "fragment") + " source.");
        return false;
    }
    return true;
}

unsigned ShaderProgram::id() {
    if (!_linked) {
        // Set before linking so that a failure counts as tried too; later calls then return 0 at
        // once.
        _linked = true;
        Link();
        // The bodies are not needed again; a failed one is not retried every frame.
        _vertexBody = std::string();
        _fragmentBody = std::string();
    }
    return _program;
}

bool ShaderProgram::Link() {
    const std::string& name = _name;
    if (_vertexBody.empty() || _fragmentBody.empty()) return false;
    unsigned vs = Compile(GL_VERTEX_SHADER, name, _vertexBody);
    unsigned fs = Compile(GL_FRAGMENT_SHADER, name, _fragmentBody);
    // Both stages are compiled before this check, so errors in both are logged in one go.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // GL keeps an attached shader alive until its program is deleted, so this only gives up our
    // hold on it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(_program, sizeof log, nullptr, log);
        Log::Error("Shader '" + name + "' does not link: " + log);
        glDeleteProgram(_program);
        _program = 0;
        return false;
    }
    return true;
}

void ShaderProgram::Use() { glUseProgram(id()); }

int ShaderProgram::Location(const char* uniform) {
    auto it = _locations.find(uniform);
    if (it != _locations.end()) return it->second;
    const unsigned program = id();
    // A uniform that is missing or optimised out gives -1, which is cached as well; glUniform
    // calls silently ignore that location.
    int loc = program ? glGetUniformLocation(program, uniform) : -1;
    _locations.emplace(uniform, loc);
    return loc;
}

void ShaderProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void ShaderProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void ShaderProgram::Set(const char* u, const Vec2& v) { glUniform2f(Location(u), v.x, v.y); }
void ShaderProgram::Set(const char* u, const Vec3& v) { glUniform3f(Location(u), v.x, v.y, v.z); }
void ShaderProgram::Set(const char* u, const Vec4& v) { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }
// GL_FALSE means no transpose: glm already stores matrices by column, as GL reads them.
void ShaderProgram::Set(const char* u, const Mat4& m) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m)); }
