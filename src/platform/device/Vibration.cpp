/*
 * Shares one raw backend pointer, which must be cleared or replaced before that backend is
 * destroyed.
 */
#include "platform/device/Vibration.h"

namespace holdout {

namespace {
VibrationBackend* g_backend = nullptr;
}

void Vibration::SetBackend(VibrationBackend* backend) {
    g_backend = backend;
}

VibrationBackend* Vibration::Backend() {
    return g_backend;
}

}  // namespace holdout
