/*
 * Forwards events and flushes to one process-wide backend pointer, which starts null and must stay
 * valid for as long as it is set.
 */
#include "platform/device/Analytics.h"

namespace holdout {

namespace {
AnalyticsBackend* g_backend = nullptr;
}

void Analytics::SetBackend(AnalyticsBackend* backend) {
    g_backend = backend;
}

AnalyticsBackend* Analytics::Backend() {
    return g_backend;
}

void Analytics::DesignEvent(const std::string& eventName) {
    if (g_backend && !eventName.empty()) g_backend->DesignEvent(eventName);
}

void Analytics::Flush() {
    if (g_backend) g_backend->Flush();
}

}  // namespace holdout
