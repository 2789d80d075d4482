#pragma once

#include <QList>

#include <utility>

// An ordered list that owns its items: removing an item or destroying the list frees it. Extract() hands an item
// back without freeing it. The list can be moved but not copied.
template <typename T> class TObjectList
{
public:
    TObjectList() = default;
    ~TObjectList() { Clear(); }
    TObjectList(const TObjectList &) = delete;
    TObjectList &operator=(const TObjectList &) = delete;
    TObjectList(TObjectList &&other) noexcept
        : m_items(std::exchange(other.m_items, {}))
    {}
    TObjectList &operator=(TObjectList &&other) noexcept
    {
        if (this != &other) {
            Clear();
            m_items = std::exchange(other.m_items, {});
        }
        return *this;
    }

    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.isEmpty(); }
    T *At(int index) const { return m_items.at(index); }
    T *operator[](int index) const { return m_items.at(index); }
    T *First() const { return m_items.isEmpty() ? nullptr : m_items.first(); }
    T *Last() const { return m_items.isEmpty() ? nullptr : m_items.last(); }
    int IndexOf(const T *item) const { return int(m_items.indexOf(const_cast<T *>(item))); }
    bool Contains(const T *item) const { return IndexOf(item) >= 0; }

    // Takes ownership; returns the item's index. A null item is not added (-1).
    int Add(T *item)
    {
        if (!item)
            return -1;
        m_items.append(item);
        return Count() - 1;
    }
    void Insert(int index, T *item)
    {
        if (item)
            m_items.insert(index, item);
    }
    // Frees the item at index.
    void Delete(int index) { delete m_items.takeAt(index); }
    // Frees the item when the list holds it; returns its former index or -1.
    int Remove(T *item)
    {
        const int index = IndexOf(item);
        if (index >= 0)
            Delete(index);
        return index;
    }
    // Takes the item out of the list without freeing it; the caller owns it afterwards. Null when not held.
    T *Extract(T *item)
    {
        const int index = IndexOf(item);
        return index >= 0 ? m_items.takeAt(index) : nullptr;
    }
    T *ExtractAt(int index) { return m_items.takeAt(index); }
    void Move(int from, int to) { m_items.move(from, to); }
    void Clear()
    {
        // Take the items out first, so that a destructor that looks at the list sees it consistent.
        const QList<T *> items = std::exchange(m_items, {});
        for (T *item : items)
            delete item;
    }

    // Iteration gives the item pointers.
    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }
    const QList<T *> &Items() const { return m_items; }

private:
    QList<T *> m_items;
};
