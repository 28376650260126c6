#pragma once

namespace DF::Looper {

// Maps the stored level number to level content.
class ILooper {
public:
    virtual ~ILooper() = default;
    virtual void LoadLevel() = 0;
    virtual void LoadMainMenu() = 0;
    virtual int GetLoopLevelNo() = 0;
    virtual int GetRemoteLevelNo() = 0;
};

}  // namespace DF::Looper
