#pragma once

namespace DF::Loader {

// The full-screen transition panel's two actions.
class ITransition {
public:
    virtual ~ITransition() = default;
    // Uncovers the screen.
    virtual void OpenAction() = 0;
    // Covers the screen.
    virtual void CloseAction() = 0;
};

}  // namespace DF::Loader
