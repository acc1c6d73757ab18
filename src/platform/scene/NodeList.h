// The owned, ordered list of a node's children (or of a scene's roots). Each node knows its slot,
// so taking one out costs the same wherever it sits: its slot is left empty and the list closes
// up its gaps only once they make up half of it. Walks skip the gaps, so the order seen is the
// order of insertion (or as SetSiblingIndex arranged it), gaps or not.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace holdout {

class Node;

class NodeList {
public:
    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = std::unique_ptr<Node>;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::unique_ptr<Node>*;
        using reference = const std::unique_ptr<Node>&;

        const_iterator() = default;
        reference operator*() const { return *p_; }
        pointer operator->() const { return p_; }
        const_iterator& operator++() {
            while (++p_ != end_ && !*p_) {
            }
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        // Only ever stepped back from the end or from a later node: there is a node before.
        const_iterator& operator--() {
            while (!*--p_) {
            }
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator old = *this;
            --*this;
            return old;
        }
        bool operator==(const const_iterator& o) const { return p_ == o.p_; }

    private:
        friend class NodeList;
        const_iterator(pointer p, pointer end) : p_(p), end_(end) {}
        pointer p_ = nullptr;
        pointer end_ = nullptr;
    };
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    NodeList() = default;
    NodeList(const NodeList&) = delete;
    NodeList& operator=(const NodeList&) = delete;
    ~NodeList() { Clear(); }

    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    // Iterators are invalidated as a vector's are: a walk never reaches nodes appended during it.
    const_iterator begin() const {
        const std::unique_ptr<Node>* p = slots_.data();
        const std::unique_ptr<Node>* e = p + slots_.size();
        while (p != e && !*p) ++p;
        return const_iterator(p, e);
    }
    const_iterator end() const {
        const std::unique_ptr<Node>* e = slots_.data() + slots_.size();
        return const_iterator(e, e);
    }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    /// The index-th node in order (index < size()).
    const std::unique_ptr<Node>& operator[](size_t index) const;
    const std::unique_ptr<Node>& front() const { return *begin(); }
    const std::unique_ptr<Node>& back() const { return *--end(); }

    // ---- changes: made by the scene graph itself ----
    /// Appends `node` as the last in order.
    void PushBack(std::unique_ptr<Node> node);
    /// Takes `node` out, keeping the order of the rest; null if it is not in this list.
    std::unique_ptr<Node> Take(const Node* node);
    /// The position of `node` in order, or -1.
    int IndexOf(const Node* node) const;
    /// Moves `node` to position `index` in order (clamped), the others keeping their order.
    void Move(const Node* node, int index);
    /// Frees the nodes first to last.
    void Clear();
    /// Raw slots for the graph's own walks: a slot may be empty (null).
    size_t SlotCount() const { return slots_.size(); }
    Node* Slot(size_t i) const { return slots_[i].get(); }

private:
    bool Holds(const Node* node) const;
    /// Closes every gap, keeping the order.
    void Compact();

    std::vector<std::unique_ptr<Node>> slots_;
    size_t live_ = 0;
};

}  // namespace holdout
