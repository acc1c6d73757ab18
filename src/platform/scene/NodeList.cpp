#include "platform/scene/NodeList.h"

#include <algorithm>

#include "platform/scene/Node.h"

namespace holdout {

namespace {
// Gaps are closed once there are at least this many and they fill half the slots, so a list
// that churns stays at most twice its size and each removal costs O(1) on average.
constexpr size_t kMinGapsToCompact = 16;
}  // namespace

const std::unique_ptr<Node>& NodeList::operator[](size_t index) const {
    if (live_ == slots_.size()) return slots_[index];
    for (const auto& slot : slots_)
        if (slot && index-- == 0) return slot;
    return slots_.back();
}

bool NodeList::Holds(const Node* node) const {
    return node && node->slot_ < slots_.size() && slots_[node->slot_].get() == node;
}

void NodeList::PushBack(std::unique_ptr<Node> node) {
    node->slot_ = static_cast<uint32_t>(slots_.size());
    slots_.push_back(std::move(node));
    ++live_;
}

std::unique_ptr<Node> NodeList::Take(const Node* node) {
    if (!Holds(node)) return nullptr;
    std::unique_ptr<Node> out = std::move(slots_[node->slot_]);
    --live_;
    // Trailing gaps go at once: a list used as a stack never keeps any.
    while (!slots_.empty() && !slots_.back()) slots_.pop_back();
    const size_t gaps = slots_.size() - live_;
    if (gaps >= kMinGapsToCompact && gaps * 2 >= slots_.size()) Compact();
    return out;
}

int NodeList::IndexOf(const Node* node) const {
    if (!Holds(node)) return -1;
    if (live_ == slots_.size()) return static_cast<int>(node->slot_);
    int index = 0;
    for (size_t i = 0; i < node->slot_; ++i) index += slots_[i] != nullptr;
    return index;
}

void NodeList::Move(const Node* node, int index) {
    if (!Holds(node)) return;
    Compact();
    const int from = static_cast<int>(node->slot_);
    const int to = std::clamp(index, 0, static_cast<int>(slots_.size()) - 1);
    if (from < to)
        std::rotate(slots_.begin() + from, slots_.begin() + from + 1, slots_.begin() + to + 1);
    else if (to < from)
        std::rotate(slots_.begin() + to, slots_.begin() + from, slots_.begin() + from + 1);
    for (int i = std::min(from, to); i <= std::max(from, to); ++i) slots_[i]->slot_ = static_cast<uint32_t>(i);
}

void NodeList::Clear() {
    std::vector<std::unique_ptr<Node>> doomed = std::move(slots_);
    slots_.clear();
    live_ = 0;
    for (auto& node : doomed) node.reset();
}

void NodeList::Compact() {
    if (live_ == slots_.size()) return;
    size_t w = 0;
    for (size_t r = 0; r < slots_.size(); ++r) {
        if (!slots_[r]) continue;
        slots_[r]->slot_ = static_cast<uint32_t>(w);
        if (w != r) slots_[w] = std::move(slots_[r]);
        ++w;
    }
    slots_.resize(w);
}

}  // namespace holdout
