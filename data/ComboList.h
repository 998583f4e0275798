#pragma once
// The little of a combo box that the fillers of the data model use: empty it, add lines. The
// windows wrap their combo boxes in it; tests collect the lines in a StringComboList.
#include "platform/base/CString.h"

#include <vector>

class IComboList {
public:
    virtual ~IComboList() = default;
    virtual void ResetContent() = 0;
    virtual void AddString(const CString& line) = 0;
};

// A combo list that only keeps its lines.
class StringComboList final : public IComboList {
public:
    std::vector<CString> lines;
    void ResetContent() override { lines.clear(); }
    void AddString(const CString& line) override { lines.push_back(line); }
};
