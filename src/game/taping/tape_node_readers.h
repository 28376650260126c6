#pragma once
#include <vector>

#include "platform/loop/engine.h"
#include "platform/loop/engine_module.h"
#include "platform/util/indexed_list.h"

class TapeNodeReader;

// The tape node readers that are active right now: each enters when enabled
// and leaves when disabled, so the tape's score counts its nodes without a
// search of the whole scene, whose objects grow with every strip laid.
class TapeNodeReaders : public EngineModule {
public:
    static TapeNodeReaders& Current() { return Engine::Current().Module<TapeNodeReaders>(); }
    // Null while no engine runs (used on the way out).
    static TapeNodeReaders* Find() {
        Engine* e = Engine::CurrentOrNull();
        return e ? e->FindModule<TapeNodeReaders>() : nullptr;
    }
    const std::vector<TapeNodeReader*>& active() const { return _readers.items(); }
    void Add(TapeNodeReader* r, size_t* slot) { _readers.Add(r, slot); }
    void Remove(TapeNodeReader* r, size_t* slot) { _readers.Remove(r, slot); }

private:
    IndexedList<TapeNodeReader> _readers;
};
