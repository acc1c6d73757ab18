// Counts the products a factory makes (each new one on its product pile).
#pragma once

#include "economy/Factory.h"
#include "platform/scene/Ref.h"
#include "tasks/TaskBinder.h"

namespace holdout {

class TaskBinder_FactoryProduct : public TaskBinder {
public:
    Ref<Factory> factory;

    void OnStart() override;

    static void Describe(Schema<TaskBinder_FactoryProduct>& s);

private:
    void OnProductUpdated(int waiting);
    /// Products waiting when last heard; a rise is a product made, a fall one taken.
    int lastWaiting_ = 0;
};

}  // namespace holdout
