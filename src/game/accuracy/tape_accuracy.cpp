#include "game/accuracy/tape_accuracy.h"

#include "game/taping/tape_node_reader.h"
#include "game/taping/tape_node_readers.h"
#include "platform/object/scene_object.h"

void TapeAccuracy::Calculate() {
    // Every active reader, as a search of the loaded scenes finds them: a
    // strip destroyed this frame is still enabled but no longer counts.
    int n = 0, k = 0;
    for (TapeNodeReader* reader : TapeNodeReaders::Current().active()) {
        if (reader->sceneObject()->destroyRequested()) continue;
        ++n;
        if (reader->IsRight()) ++k;
    }
    SetAccuracyPercentage(n == 0 ? 100.f : static_cast<float>(k * 100.0 / n));
}
