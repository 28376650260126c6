#pragma once

namespace DF::Handlers {

// One publisher event per level start, win and fail; restarts and skips are
// only logged. The level number is read from the store on every use.
class DanfelAnalyticSender {
public:
    static void SendStartEvent();
    static void SendWinEvent();
    static void SendFailEvent();
    static void SendRestartEvent();
    static void SendSkipEvent();
};

}  // namespace DF::Handlers
