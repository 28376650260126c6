#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/loop/engine_module.h"

class PaintableTexture;
class PaintMask;
class MaskCamera;

// The paint facility's view of the scene: which paintable textures, masks
// and mask cameras are active right now. Components enter on enable and
// leave on disable, so painters never scan the whole scene per stamp.
class PaintRegistry : public EngineModule {
public:
    static PaintRegistry& Current() { return Engine::Current().Module<PaintRegistry>(); }
    // Null while no engine runs or nothing registered yet (used on the way out).
    static PaintRegistry* Find() {
        Engine* e = Engine::CurrentOrNull();
        return e ? e->FindModule<PaintRegistry>() : nullptr;
    }

    const std::vector<PaintableTexture*>& paintables() const { return _paintables; }
    const std::vector<PaintMask*>& masks() const { return _masks; }
    bool maskCameraActive() const { return !_maskCameras.empty(); }
    // Changes whenever a mask comes or goes, so mask layers know when to
    // match their records to the list again.
    uint64_t maskSet() const { return _maskSet; }

    void Add(PaintableTexture* p) { AddTo(_paintables, p); }
    void Remove(PaintableTexture* p) { RemoveFrom(_paintables, p); }
    void Add(PaintMask* m) {
        AddTo(_masks, m);
        ++_maskSet;
    }
    void Remove(PaintMask* m) {
        RemoveFrom(_masks, m);
        ++_maskSet;
    }
    void Add(MaskCamera* c) { AddTo(_maskCameras, c); }
    void Remove(MaskCamera* c) { RemoveFrom(_maskCameras, c); }

    void Shutdown() override {
        _paintables.clear();
        _masks.clear();
        _maskCameras.clear();
    }

private:
    template <class T>
    static void AddTo(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }

    std::vector<PaintableTexture*> _paintables;
    std::vector<PaintMask*> _masks;
    std::vector<MaskCamera*> _maskCameras;
    uint64_t _maskSet = 1;
};
