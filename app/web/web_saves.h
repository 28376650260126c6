#pragma once
#include <memory>

// Keeps the browser's copy of the saves in step with the game: the settings
// store commits each frame's writes into the page's files at the end of the
// frame, as on the desktop, and a frame that wrote anything (a stored key or
// an analytics line) has the folder copied into the browser's storage right
// after it. Frames that write nothing cost nothing.
class WebSaves {
public:
    WebSaves();
    ~WebSaves();
    WebSaves(const WebSaves&) = delete;
    WebSaves& operator=(const WebSaves&) = delete;

    // After each frame (and after the engine shuts down): copies what changed.
    void EndFrame();
    // Something was written since the last copy.
    bool dirty() const;

private:
    struct Watch;
    std::shared_ptr<Watch> _watch;
    int _sinkId = -1;
};
