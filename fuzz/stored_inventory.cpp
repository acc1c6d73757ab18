// Any bytes as the stored text of an inventory: whatever is read is a list of non-negative counts.
#include "FuzzSupport.h"
#include "inventory/StoredInventory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    holdout::fuzz::Setup();
    const holdout::StoredInventory stored = holdout::StoredInventory::Read(holdout::fuzz::Text(data, size));
    for (const auto& [name, count] : stored.counts)
        if (count < 0) __builtin_trap();
    return 0;
}
