// Every type the authored data may name, registered once at start-up. The app is the one place
// that sees every subsystem.
#include "app/Game.h"

namespace holdout {

void RegisterAllTypes() {}

}  // namespace holdout
