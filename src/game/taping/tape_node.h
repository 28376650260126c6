#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"

class Collider;
class TapeNodeReader;

// One small trigger volume along a pasted strip. Whatever it touches is
// handed to its reader, which decides whether the node lies on a guide line.
class TapeNode : public Component {
public:
    class TapeNodeReader* TapeNodeReader() const { return _tapeNodeReader.get(); }

    void OnTriggerEnter(Collider* other) override;

protected:
    void Awake() override;

private:
    Ref<class TapeNodeReader> _tapeNodeReader;
};
