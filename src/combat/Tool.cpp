/*
 * Takes activated tools from the pool and describes their authored id and damage.
 */
#include "combat/Tool.h"

namespace holdout {

Tool* Tool::Create(const TemplateRef<Tool>& tmpl) {
    return PooledComponent::Get(tmpl, true);
}

void Tool::Describe(Schema<Tool>& s) {
    s.Base<PooledComponent>().Field("id", &Tool::id).Field("damage", &Tool::damage);
}

}  // namespace holdout
