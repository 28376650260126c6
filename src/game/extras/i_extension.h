#pragma once

// A piece of what an end panel offers (a next button, an automatic pass, a
// restart). The panel finds its extensions on its own object and runs them
// when it shows.
class IExtension {
public:
    virtual ~IExtension() = default;
    virtual void RunExtension() = 0;
};
