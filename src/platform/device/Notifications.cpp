/*
 * Holds one process-wide backend pointer that starts null, so callers of Backend must check it.
 */
#include "platform/device/Notifications.h"

namespace holdout {

namespace {
NotificationBackend* g_backend = nullptr;
}

void Notifications::SetBackend(NotificationBackend* backend) {
    g_backend = backend;
}

NotificationBackend* Notifications::Backend() {
    return g_backend;
}

}  // namespace holdout
