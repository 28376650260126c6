/*
 * Writes a coloured log line for each level event, and passes start, win and fail on to the
 * publisher SDK as well. Silencing the logs in the game settings does not stop the SDK calls. The
 * level number is read at the moment of sending, so a win must be sent before the stored number is
 * raised, or it names the next level.
 */
#include "game/core/danfel_analytic_sender.h"

#include <string>

#include "game/core/central.h"
#include "game/core/danfel_logger.h"
#include "platform/sdk/publisher_sdk.h"

namespace DF::Handlers {

using DanfelHub::Central;

namespace {
void LogLevel(const char* word, const Color& color) {
    DF::Helpers::DanfelLogger::Log("LEVEL : " + std::to_string(Central::GetLevelNo()) + " " + word + " ", color);
}

// With a stored level number of 0 the start gives the list "1", "Started".
SdkParams Params(const char* word) { return SdkParams{{std::to_string(Central::GetLevelNo()), word}}; }
}  // namespace

void DanfelAnalyticSender::SendStartEvent() {
    LogLevel("Started", Color(1.f, 235.f / 255.f, 4.f / 255.f, 1.f));
    PublisherSdk::Instance().MissionStarted(Central::GetLevelNo(), Params("Started"));
}

void DanfelAnalyticSender::SendWinEvent() {
    LogLevel("Win", Color(0.f, 1.f, 0.f, 1.f));
    PublisherSdk::Instance().MissionComplete(Params("Win"));
}

void DanfelAnalyticSender::SendFailEvent() {
    LogLevel("Fail", Color(1.f, 0.f, 0.f, 1.f));
    PublisherSdk::Instance().MissionFailed(Params("Fail"));
}

void DanfelAnalyticSender::SendRestartEvent() { LogLevel("Restart", Color(1.f, 0.f, 1.f, 1.f)); }

void DanfelAnalyticSender::SendSkipEvent() { LogLevel("Skipped", Color(0.f, 1.f, 1.f, 1.f)); }

}  // namespace DF::Handlers
