#pragma once
#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/math/math.h"

class Canvas;
class Component;
class Graphic;
class TargetIndicator;
class Texture;
class Transform;

// Everything the UI pass's picture follows, read as a list of words: the
// screen, the canvases in order, each object walked as the pass walks it
// (alive, active, where it is, its rectangle), each graphic's look (colour,
// sprite and the sprite's pixels, fill, text), shadows, scroll clips,
// button tints and the edge arrows. Two equal lists draw the same quads in
// the same order, so a frame whose list did not change can show the quads
// kept from the last one instead of building them again.
class UiFrameKey {
public:
    // The frame's size in pixels. The band of a frame drawn in bands is not
    // part of it: the quads are the same for every band, only the clips
    // move, and those are placed when drawn.
    struct Screen {
        int width = 0, height = 0;
    };
    // Reads the current UI; true when it differs from the last read.
    bool Changed(const Screen& screen, const std::vector<Canvas*>& canvases,
                 const std::vector<std::pair<const Graphic*, Color>>& tints,
                 const std::vector<TargetIndicator*>& indicators);

private:
    enum class Kind { Other, Rect, Image, Text, Shadow, Scroll };
    Kind KindOf(const Component& c);
    void Node(const Transform& t);
    void Part(const Component& c);
    void Pixels(const Texture* texture);
    void String(const std::string& s);
    // Each word is checked against the last read's word in its place; from
    // the first that differs on, the words are written over the last read.
    void Word(uint64_t w) {
        if (_same && _at < _words.size() && _words[_at] == w) {
            ++_at;
            return;
        }
        Differ(w);
    }
    void Differ(uint64_t w);
    void Float(float f);
    void Colour(const Color& c);

    std::vector<uint64_t> _words;  // the last read's, then this one's
    size_t _at = 0;                // words read so far this time
    bool _same = false;            // every word so far matched the last read
    // Each component type seen, sorted out once: the walk of a quiet frame
    // compares type names instead of casting every component.
    std::vector<std::pair<const std::type_info*, Kind>> _kinds;
};
