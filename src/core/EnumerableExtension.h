// Random order and random picks over any collection, by giving each element a fresh random
// identifier and sorting by it.
#pragma once

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/math/Random.h"

namespace holdout {

class EnumerableExtension {
public:
    template <class Range>
    using ElementOf = std::decay_t<decltype(*std::begin(std::declval<const Range&>()))>;

    /// The elements in random order.
    template <class Range>
    static std::vector<ElementOf<Range>> Shuffle(const Range& source) {
        std::vector<std::pair<Guid, ElementOf<Range>>> keyed;
        for (const auto& e : source) keyed.emplace_back(Random::Guid(), e);
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<ElementOf<Range>> out;
        out.reserve(keyed.size());
        for (auto& k : keyed) out.push_back(std::move(k.second));
        return out;
    }

    /// The first `count` elements of a shuffle (all of them when there are fewer).
    template <class Range>
    static std::vector<ElementOf<Range>> PickRandom(const Range& source, int count) {
        auto shuffled = Shuffle(source);
        if (count < 0) count = 0;
        if (shuffled.size() > static_cast<size_t>(count)) shuffled.resize(static_cast<size_t>(count));
        return shuffled;
    }

    /// One element of a shuffle; a default-made element when `source` is empty.
    template <class Range>
    static ElementOf<Range> PickRandom(const Range& source) {
        auto shuffled = Shuffle(source);
        return shuffled.empty() ? ElementOf<Range>{} : std::move(shuffled.front());
    }
};

}  // namespace holdout
