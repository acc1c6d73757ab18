// A count of the re-parentings of nodes anywhere: something read by a walk up a node's parents
// still holds while the count has not moved.
#pragma once

#include <cstdint>

namespace holdout {

class ParentChanges {
public:
    static uint64_t Count() { return count_; }

private:
    friend class Node;
    static inline uint64_t count_ = 0;
};

}  // namespace holdout
