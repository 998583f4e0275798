#pragma once
// The lines of the icon sharing list: every equipment entry (entry 0 aside) that uses one
// icon, and for which of the four terrain sets. Names are compared without regard to case.
#include "platform/base/CString.h"

#include <vector>

// The set names in set order.
extern const char* const kIconSetNames[4];

class CIconSharingList {
public:
    // Fills the lines for icon; false (lines kept) when icon is the icon shown already (at first
    // the empty name).
    bool ShowItemsForIcon(const CString& icon);
    // "Items using icon: " and the icon.
    CString Caption() const { return CString("Items using icon: ") + m_icon; }

    const CString& Icon() const { return m_icon; }
    std::vector<CString> lines;

private:
    CString m_icon;
};
