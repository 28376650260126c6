#pragma once
#include <string>
#include <vector>

// The page's side of the web host (app/web/page.js), as the game calls it.
namespace WebPage {

// Where the saves live, and whether that folder is the browser's storage
// (false: the page's memory only, with the reason in `note`).
std::string SavesFolder();
bool SavesPersistent(std::string& note);
// The input script the address named, copied into the page's files; empty
// when none. `error` says why a named script could not be used.
std::string ScriptFile(std::string& error);
// Game frames per display frame for a script (0: as many as fit in a frame).
int ScriptSteps();
// The size the game fills, in CSS pixels, and the drawing size a script fixed
// (false: none); `Place` fits the canvas's box once the game has sized it.
void FitViewport(int& width, int& height);
bool FixedSize(int& width, int& height);
void Place();
// Whether the browser draws WebGL on the CPU (SwiftShader and kin).
bool SoftwareWebGl();
double NowMs();
void FirstFrameDrawn();
// Copies the saves folder into the browser's storage (a copy already
// running is followed by one more).
void CommitSaves();
void Shot(const std::string& name, const std::vector<unsigned char>& png);
// What a scripted run hands out beside its report.
struct RunFigures {
    int framesDrawn = 0;     // display frames drawn
    double drawSeconds = 0;  // from the first drawn frame to the last
    int gameFrames = 0;
    int analyticsLines = 0;  // lines in the saves' analytics file at the end (all runs so far)
};
// A scripted run ended: its report and figures go out once the saves are written.
void Finish(const std::string& reportJson, const RunFigures& figures);
void Notice(const std::string& text);

}  // namespace WebPage
