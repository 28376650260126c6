#pragma once

namespace DF::Loader {

// Loads the level content for the stored level number.
class ILoader {
public:
    virtual ~ILoader() = default;
    virtual void Load() = 0;
};

}  // namespace DF::Loader
