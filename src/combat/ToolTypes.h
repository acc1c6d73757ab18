// The concrete tools. They add nothing to Tool; they exist so that item types and selectors can
// name the kind of tool they need.
#pragma once

#include "combat/Tool.h"

namespace holdout {

/// Harvests trees.
class Tool_Axe : public Tool {
public:
    static void Describe(Schema<Tool_Axe>& s) { s.Base<Tool>(); }
};

/// Harvests rocks.
class Tool_PickAxe : public Tool {
public:
    static void Describe(Schema<Tool_PickAxe>& s) { s.Base<Tool>(); }
};

/// The zombie's weapon.
class Tool_Machete : public Tool {
public:
    static void Describe(Schema<Tool_Machete>& s) { s.Base<Tool>(); }
};

class Tool_Sword : public Tool {
public:
    static void Describe(Schema<Tool_Sword>& s) { s.Base<Tool>(); }
};

}  // namespace holdout
