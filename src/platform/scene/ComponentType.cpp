/*
 * Supplies the plain name and unique index that TypeOf stores for a component class.
 */
#include "platform/scene/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>

namespace holdout::detail {

std::string DemangledName(const std::type_info& info) {
    int status = 0;
    char* raw = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : info.name();
    std::free(raw);
    // Drop namespaces: authored data names classes plainly ("Mover", not "holdout::Mover").
    auto template_start = name.find('<');
    // Searching back from the first '<' ignores qualifiers inside template arguments:
    // "a::Box<b::C>" becomes "Box<b::C>".
    auto cut = name.rfind("::", template_start);
    if (cut != std::string::npos) name = name.substr(cut + 2);
    return name;
}

uint32_t NextComponentTypeIndex() {
    // Pre-increment makes 1 the first index, leaving 0 free as castIndex_'s "slow lookup" mark.
    static uint32_t next = 0;
    return ++next;
}

}  // namespace holdout::detail
