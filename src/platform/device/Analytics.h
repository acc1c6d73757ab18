// The analytics service: the game records named design events ("LevelUp : Woodlot") and a backend
// carries them wherever the platform sends them. With no backend set, recording does nothing.
//
// An Android backend implements AnalyticsBackend over the platform bridge: DesignEvent forwards the
// name to the analytics SDK's design-event call (through JNI to the Java object the app created at
// start), Flush asks the SDK to send what it queued. The game never waits on it and never learns
// whether an event arrived; transport, batching and accounts belong to the SDK.
#pragma once

#include <string>

namespace holdout {

class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    /// Records one design event. Called on the game thread; must not block for long.
    virtual void DesignEvent(const std::string& eventName) = 0;
    /// Hands queued events on (on pause and quit). Optional.
    virtual void Flush() {}
};

class Analytics {
public:
    /// The backend in use, or null; not owned (the app keeps it for the run).
    static void SetBackend(AnalyticsBackend* backend);
    static AnalyticsBackend* Backend();

    /// Records a design event with the backend in use; nothing without one or with an empty name.
    static void DesignEvent(const std::string& eventName);
    static void Flush();
};

}  // namespace holdout
