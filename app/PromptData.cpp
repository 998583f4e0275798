/*
 * Holds the prompts' logic without windows of its own: AskText asks through the UI host,
 * CAskDataRows fills parallel arrays from row 0 up, and FindPictureFile probes the disk.
 */
#include "PromptData.h"

#include "core/Paths.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

CString AskText(CString prompt, CString initial)
{
    CString value = initial;
    if (!plat::UiHost().PromptText("Enter data", prompt, value))
        return initial;
    return value;
}

void CAskDataRows::AddRow(const CString& label, const CString& value, const CString& extra, int check)
{
    if (m_rows >= kMaxRows)
        return;
    m_labels[m_rows] = label;
    m_values[m_rows] = value;
    // An empty extra leaves whatever the slot already holds.
    if (!extra.IsEmpty())
        m_extras[m_rows] = extra;
    m_checks[m_rows] = check;
    ++m_rows;
}

CString CAskDataRows::GetValue(int row) const
{
    // Slots at or past m_rows read as empty, even below kMaxRows.
    return row >= 0 && row < m_rows ? m_values[row] : CString();
}

int CAskDataRows::GetCheck(int row) const
{
    return row >= 0 && row < m_rows ? m_checks[row] : 0;
}

CString FindPictureFile(const CString& path)
{
    const CString base = SplitPath(path, 4);
    for (const char* ext : {".png", ".jpg", ".bmp"}) {
        CString candidate = base + ext;
        if (plat::FileExists(candidate.GetString()))
            return candidate;
    }
    return CString();
}
