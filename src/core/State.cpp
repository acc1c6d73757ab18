/*
 * Enters a state, setting m_inited first so a nested entry cannot repeat OnInit.
 */
#include "core/State.h"

namespace holdout {

void State::_OnEnter() {
    if (!m_inited) {
        m_inited = true;
        OnInit();
    }
    OnEnter();
}

}  // namespace holdout
