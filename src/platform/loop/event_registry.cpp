/*
 * Keeps one process-wide map from each live event to the function that empties it, so a single
 * call can clear them all.
 */
#include "platform/loop/event.h"

#include <unordered_map>

#include "platform/log/log.h"

namespace {
std::unordered_map<void*, void (*)(void*)>& Tracked() {
    // Never freed: static events of other files unregister during exit.
    static auto* tracked = new std::unordered_map<void*, void (*)(void*)>();
    return *tracked;
}
}  // namespace

void EventRegistry::Track(void* event, void (*clear)(void*)) { Tracked()[event] = clear; }
void EventRegistry::Untrack(void* event) { Tracked().erase(event); }
void EventRegistry::ClearAll() {
    // Walks a copy because destroying callbacks may destroy what they captured, and an event
    // tracked or untracked meanwhile would invalidate the live map's iterators.
    auto copy = Tracked();
    for (auto& [event, clear] : copy) clear(event);
}

void EventRegistry::ReportDeadSubscriber() {
    Log::Error("An event's subscriber was destroyed without removing its callback; the callback is skipped");
}
