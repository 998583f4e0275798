#pragma once
// A text-keyed map that keeps its keys in the order they were first added: the checker's
// tallies and lists are written into reports in that order, so the same folder always gives
// the same report.
#include "platform/base/CString.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

template <class V> class COrderedMap {
public:
    void RemoveAll()
    {
        m_index.clear();
        m_items.clear();
    }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

    // Copies the stored value into out; false when the key is not there.
    bool Lookup(const CString& key, V& out) const
    {
        const V* v = Find(key);
        if (!v)
            return false;
        out = *v;
        return true;
    }
    const V* Find(const CString& key) const
    {
        auto it = m_index.find(key.str());
        return it == m_index.end() ? nullptr : &m_items[it->second].second;
    }
    V* Find(const CString& key)
    {
        auto it = m_index.find(key.str());
        return it == m_index.end() ? nullptr : &m_items[it->second].second;
    }
    void SetAt(const CString& key, const V& value)
    {
        if (V* v = Find(key)) {
            *v = value;
            return;
        }
        m_index.emplace(key.str(), m_items.size());
        m_items.emplace_back(key, value);
    }
    // In the order of first insertion.
    const std::vector<std::pair<CString, V>>& Items() const { return m_items; }
    std::vector<std::pair<CString, V>>& Items() { return m_items; }

private:
    std::unordered_map<std::string, size_t> m_index;
    std::vector<std::pair<CString, V>> m_items;
};
