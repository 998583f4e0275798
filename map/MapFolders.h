#pragma once
// The settings' folders the map files are looked for in. The folder getters of the settings
// object are used when it has them; until then those places are simply not searched.
#include "core/CSet.h"

namespace mapfolders {

template <class S> CString ScenarioFolder(const S& s)
{
    if constexpr (requires { s.GetScenarioFolder(TRUE); })
        return s.GetScenarioFolder(TRUE);
    else
        return CString();
}

template <class S> bool HasMapFiles(const S& s)
{
    if constexpr (requires { s.HasMapFilesFolder(); })
        return s.HasMapFilesFolder();
    else
        return false;
}

template <class S> CString MapxFolder(const S& s)
{
    if constexpr (requires { s.GetMapxFolder(); })
        return s.GetMapxFolder();
    else
        return CString();
}

} // namespace mapfolders
