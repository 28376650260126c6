/*
 * Bridges the C++ host to the page's JavaScript object `Module.tapepaint`. Small EM_JS functions
 * hold the JavaScript, and the WebPage functions below wrap them in C++ types. Text from the page
 * arrives as a heap copy that passes through `Take`; text and bytes going out are read from the
 * program's memory during the call. No state is kept on this side, but `Module.tapepaint` must
 * exist before a call that reads it.
 */
#include "web_page.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// Text handed over from JavaScript; the caller frees it.
std::string Take(char* text) {
    // A null pointer becomes an empty string, and freeing null does nothing. The copy has to come
    // before the free.
    std::string s = text ? text : "";
    std::free(text);
    return s;
}

EM_JS(char*, tp_saves_folder, (), { return allocateUTF8(Module.tapepaint.savesDir); });
EM_JS(int, tp_saves_persistent, (), { return Module.tapepaint.persistent ? 1 : 0; });
EM_JS(char*, tp_saves_note, (), { return allocateUTF8(Module.tapepaint.storageNote); });
EM_JS(char*, tp_script_file, (), { return allocateUTF8(Module.tapepaint.script); });
EM_JS(char*, tp_script_error, (), { return allocateUTF8(Module.tapepaint.scriptError); });
// The `| 0` makes a whole number of whatever the page holds: 2.7 gives 2, and an undefined value
// gives 0.
EM_JS(int, tp_script_steps, (), { return Module.tapepaint.steps | 0; });
EM_JS(int, tp_fit_width, (), { return Module.tapepaint.fit().w; });
EM_JS(int, tp_fit_height, (), { return Module.tapepaint.fit().h; });
EM_JS(int, tp_fixed_width, (), { return Module.tapepaint.fixedSize ? Module.tapepaint.fixedSize.w : 0; });
EM_JS(int, tp_fixed_height, (), { return Module.tapepaint.fixedSize ? Module.tapepaint.fixedSize.h : 0; });
EM_JS(void, tp_place, (), { Module.tapepaint.place(Module.canvas); });
// Asking for 'webgl2' again returns the context the canvas already has, so this belongs after the
// window is opened; earlier, the call itself would create the context. With no such context the
// answer is 0.
EM_JS(int, tp_software_webgl, (), {
    var gl = Module.canvas.getContext('webgl2');
    if (!gl) return 0;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    var name = String(info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER));
    return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
});
EM_JS(void, tp_first_frame, (), { Module.tapepaint.firstFrame(); });
EM_JS(void, tp_commit_saves, (), { Module.tapepaint.commitSaves(); });
// `slice` copies the bytes, so the page's picture stays valid after the caller's vector is gone.
EM_JS(void, tp_shot, (const char* name, const unsigned char* png, int size), {
    Module.tapepaint.shot(UTF8ToString(name), HEAPU8.slice(png, png + size));
});
EM_JS(void, tp_finish, (const char* report, int framesDrawn, double drawSeconds, int gameFrames, int analyticsLines), {
    Module.tapepaint.finish(UTF8ToString(report), {framesDrawn: framesDrawn, drawSeconds: drawSeconds,
                                                   gameFrames: gameFrames, analyticsLines: analyticsLines});
});
EM_JS(void, tp_notice, (const char* text), { Module.tapepaint.notice(UTF8ToString(text)); });

}  // namespace

namespace WebPage {

std::string SavesFolder() { return Take(tp_saves_folder()); }

bool SavesPersistent(std::string& note) {
    note = Take(tp_saves_note());
    return tp_saves_persistent() != 0;
}

std::string ScriptFile(std::string& error) {
    // Overwritten on each call, so an old message does not survive a later success.
    error = Take(tp_script_error());
    return Take(tp_script_file());
}

int ScriptSteps() { return tp_script_steps(); }

void FitViewport(int& width, int& height) {
    width = tp_fit_width();
    height = tp_fit_height();
}

// Both sides must be above zero: 1280 by 0 counts as no fixed size. Both outputs are overwritten
// even when the result is false, so the caller must then fill them another way.
bool FixedSize(int& width, int& height) {
    width = tp_fixed_width();
    height = tp_fixed_height();
    return width > 0 && height > 0;
}

void Place() { tp_place(); }
bool SoftwareWebGl() { return tp_software_webgl() != 0; }
double NowMs() { return emscripten_get_now(); }
void FirstFrameDrawn() { tp_first_frame(); }
void CommitSaves() { tp_commit_saves(); }

void Shot(const std::string& name, const std::vector<unsigned char>& png) {
    tp_shot(name.c_str(), png.data(), static_cast<int>(png.size()));
}

void Finish(const std::string& reportJson, const RunFigures& f) {
    tp_finish(reportJson.c_str(), f.framesDrawn, f.drawSeconds, f.gameFrames, f.analyticsLines);
}

void Notice(const std::string& text) { tp_notice(text.c_str()); }

}  // namespace WebPage
