/*
 * Scores the taping as the percentage of the tape node readers it finds whose IsRight() holds, 100
 * without any.
 */
#include "game/accuracy/tape_accuracy.h"

#include "game/taping/tape_node_reader.h"
#include "platform/scene/find.h"

void TapeAccuracy::Calculate() {
    auto readers = FindObjectsOfType<TapeNodeReader>();
    int n = static_cast<int>(readers.size());
    int k = 0;
    for (TapeNodeReader* reader : readers)
        if (reader->IsRight()) ++k;
    SetAccuracyPercentage(n == 0 ? 100.f : static_cast<float>(k * 100.0 / n));
}
