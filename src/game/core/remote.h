#pragma once
#include <string>

#include "platform/object/component.h"
#include "platform/object/object.h"

namespace DF::Core {

// A level order given as text: decimal level indices separated by ",".
class Remote : public Component {
public:
    static inline Ref<Remote> Instance;

    std::string levelArray;
    FIELDS(levelArray)

    const std::string& GetRemoteLevelArray() const { return levelArray; }

    void Awake() override;
};

}  // namespace DF::Core
