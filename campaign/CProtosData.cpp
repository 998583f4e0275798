/*
 * Keeps a list of prototype equipment codes, shows it as sorted text lines, and reads and writes
 * it as a text file. codes is the list itself; FillList builds lines from it, each line carrying
 * its code so that a selection leads back to the equipment. In mode 1 OnInitDialog takes the codes
 * from summary, and OnProtoFrame takes them anew for another window; otherwise they come from
 * customFile. Saving turns a mode 1 list into a custom one. summary has to be set before
 * OnInitDialog, which does nothing without it.
 */
#include "campaign/CProtosData.h"

#include "app/FileSelect.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/EqpDateText.h"
#include "data/FileEQP.h"
#include "data/SEqp.h"
#include "data/ScnSummary.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

// Each item line starts with its code, the only part ReadXprotoFile uses; the rest follows an
// apostrophe for the human reader. The heading lines start with an apostrophe instead of a digit,
// so reading passes over them.
std::string XprotoText(const std::vector<int>& codes, EFile& efile)
{
    std::string out =
        "'---\n'List of prototypes\n"
        "'Only equipment code (left number) is meaningful\n"
        "'Can add or remove items manually as far as each line start with a valid equipment code\n"
        "'---\n\n";
    for (int code : codes) {
        // Entry 0 describes the file and a code at or above the item count names nothing it
        // holds: reading refuses both, so neither is written.
        if (code < 1 || code >= efile.count || !efile.HasEntries())
            continue;
        SEqp* e = efile.GetEqpAt(code);
        const CString line =
            FormatStr("%4d  '  %s  [%s  %s]  Cost: %d\n", code,
                      CString(e->Denomination, static_cast<int>(strnlen(e->Denomination, 128))).GetString(),
                      e->GetClassAbbrev().GetString(), efile.GetEqpCountryName(code).GetString(),
                      e->PrestigeCost(nullptr));
        out.append(line.GetString(), static_cast<size_t>(line.GetLength()));
    }
    // The text is written as raw bytes, so each line feed gets its carriage return here.
    std::string crlf;
    for (char c : out) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return crlf;
}

BOOL WriteXprotoFile(const CString& path, const std::vector<int>& codes, EFile& efile)
{
    const std::string bytes = XprotoText(codes, efile);
    return plat::WriteWholeFile(path.GetString(), bytes.data(), bytes.size()) ? TRUE : FALSE;
}

// Codes are appended to what the vector already holds, and flagged is only ever set to TRUE, so
// the caller clears both first. FALSE means the file could not be opened, and neither is touched
// then.
BOOL ReadXprotoFile(const CString& path, int itemCount, std::vector<int>& codes, BOOL& flagged)
{
    FILE* fp = plat::FOpen(path.GetString(), "rt");
    if (!fp)
        return FALSE;
    char line[1024];
    while (std::fgets(line, sizeof line, fp)) {
        if (line[0] == '$') {
            std::string rest(line + 1);
            // Lower case on both sides makes the directive match in any spelling, such as
            // "$Ignore_XProto". Only its 13 characters are compared, so text after them does not
            // matter.
            for (char& c : rest)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (rest.compare(0, 13, "ignore_xproto") == 0)
                flagged = TRUE;
            continue;
        }
        const char* p = line;
        while (*p == ' ' || *p == '\t')
            ++p;
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            continue;
        long code = 0;
        // The bound stops the number before it can overflow: 1234567890 is read as 1234567, and
        // the check against itemCount then decides.
        while (std::isdigit(static_cast<unsigned char>(*p)) && code < 1000000)
            code = code * 10 + (*p++ - '0');
        if (code >= 1 && code < itemCount)
            codes.push_back(static_cast<int>(code));
    }
    std::fclose(fp);
    return TRUE;
}

void CProtosData::OnInitDialog()
{
    if (!summary)
        return;
    codes.clear();
    windowMonths = summary->windowMonths;
    if (mode == 1) {
        editShown = FALSE;
        // With prototypes not allowed codes stays empty, so the list has no lines and disabledText
        // tells why.
        if (summary->protoAllowed)
            summary->GetPrototypes(codes);
        else
            disabledText = "PROTOTYPES DISABLED";
    } else {
        title = "Custom prototype list";
        frameEnabled = FALSE;
        saveEnabled = FALSE;
        editShown = TRUE;
        BOOL flagged = FALSE;
        // The result is not looked at: a file that cannot be opened simply starts an empty list.
        ReadXprotoFile(customFile, theFileEQP.count, codes, flagged);
        if (flagged)
            MsgNotice("This custom file includes '$ignore_xproto'\nwhich will be removed if saving again");
    }
    FillList(0);
}

// Rebuilds the lines from codes and selects the first one carrying selectCode; 0, or a code not in
// the list, selects the top line. Without equipment entries the list is left empty.
void CProtosData::FillList(int selectCode)
{
    lines.clear();
    if (!theFileEQP.HasEntries())
        return;
    for (int code : codes) {
        SEqp* e = theFileEQP.GetEqpAt(code);
        const CString date = EqpAvailDateText(code);
        const CString name(e->Denomination, static_cast<int>(strnlen(e->Denomination, 128)));
        const CString cls = e->GetClassAbbrev();
        const CString country = theFileEQP.GetEqpCountryName(code);
        const int cost = e->PrestigeCost(nullptr);
        CString text;
        switch (order) {
        case 0: text = theFileEQP.GetEqpListText(code, 6, 0); break;
        case 1:
            text = FormatStr("%s   *   E:%d   %s  -  %s   %s    S:%d", date.GetString(), code,
                             name.GetString(), cls.GetString(), country.GetString(), cost);
            break;
        case 2:
            // The code is padded with zeros because the lines are sorted as text: "E:00950" comes
            // before "E:01200", while "E:950" would come after "E:1200".
            text = FormatStr("E:%05d   %s  -  %s   %s   Avail:%s    $:%d", code, name.GetString(),
                             cls.GetString(), country.GetString(), date.GetString(), cost);
            break;
        default:
            text = FormatStr("%s   E:%05d   %s  -  %s   Avail:%s    $:%d", cls.GetString(), code,
                             name.GetString(), country.GetString(), date.GetString(), cost);
            break;
        }
        lines.emplace_back(text, code);
    }
    // The list keeps its lines sorted: the field leading the line sets the order.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        return std::strcmp(a.first.GetString(), b.first.GetString()) < 0;
    });
    selection = 0;
    countText = FormatStr("%d items", static_cast<int>(lines.size()));
    if (selectCode != 0)
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].second == selectCode) {
                selection = static_cast<int>(i);
                break;
            }
    if (summary)
        windowText = FormatStr("Units available >= %s  and <= %s", summary->windowStart.GetString(),
                               summary->windowEnd.GetString());
}

// 0 stands for no selection, which also covers selection 0 in an empty list.
int CProtosData::SelectedCode() const
{
    return selection >= 0 && selection < static_cast<int>(lines.size()) ? lines[selection].second : 0;
}

// currentCode and the outputs are set even when FALSE is returned; country is then 0.
BOOL CProtosData::IconItem(int& code, int& country)
{
    currentCode = SelectedCode();
    code = currentCode;
    country = 0;
    if (!theFileEQP.HasEntries() || code <= 0 || code >= theFileEQP.count)
        return FALSE;
    // 255 is the game's "no country".
    const int c = theFileEQP.GetEqpAt(code)->Country;
    country = c > 0 && c < 255 ? c : 0;
    return TRUE;
}

// Accepts 0 to 12 months. Any other value puts windowMonths back to the summary's and returns
// FALSE. Outside mode 1 the window has no effect on the list and the call just returns TRUE.
BOOL CProtosData::OnProtoFrame(int value)
{
    if (mode != 1 || !summary)
        return TRUE;
    if (value < 0 || value >= 13) {
        windowMonths = summary->windowMonths;
        return FALSE;
    }
    windowMonths = value;
    summary->windowMonths = static_cast<uint8_t>(value);
    // The window's end is set from the new length before the prototypes are fetched, and FillList
    // shows that end in windowText.
    summary->SetProtoWindowEnd();
    codes.clear();
    summary->GetPrototypes(codes);
    FillList(0);
    return TRUE;
}

void CProtosData::OnAdd(int code)
{
    if (code == SelectedCode() || code < 1 || code >= theFileEQP.count)
        return;
    codes.push_back(code);
    FillList(code);
    modified = 1;
    saveText = "Save List";
    saveEnabled = TRUE;
}

void CProtosData::OnRemove()
{
    if (selection < 0 || selection >= static_cast<int>(lines.size()))
        return;
    const int code = lines[selection].second;
    lines.erase(lines.begin() + selection);
    selection = std::max(selection - 1, 0);
    // lines is sorted and codes is not, so the code is found by value. If it is listed twice, one
    // copy leaves each list and the two still match.
    auto it = std::find(codes.begin(), codes.end(), code);
    if (it != codes.end())
        codes.erase(it);
    countText = FormatStr("%d items", static_cast<int>(lines.size()));
    modified = 1;
    saveText = "Save List";
    saveEnabled = TRUE;
}

BOOL CProtosData::OnSaveList()
{
    // A list from which every item was removed is saved too (a file of its header only): the
    // old list must not stay on disk as if nothing had changed.
    if (!summary)
        return FALSE;
    const CString path =
        SelectFile(customFile, "Select Prototypes file", "PROTOTYPES File |*.xproto|", ".xproto", FALSE);
    if (path.IsEmpty())
        return FALSE;
    // The question is asked only for an unmodified list; a modified one is written over an
    // existing file without it.
    if (!modified && plat::FileExists(path.GetString()) &&
        !MsgYesNo("   %s\n   Already exist !!!\n   Do you want to overwrite ?   \n", path.GetString()))
        return FALSE;
    customFile = path;
    if (!WriteXprotoFile(path, codes, theFileEQP)) {
        MsgErrorCreating(path);
        return FALSE;
    }
    modified = 0;
    editShown = TRUE;
    saveText = "Save List";
    saveEnabled = FALSE;
    title = "Custom prototype list";
    frameEnabled = FALSE;
    // From here the list is a custom one, so OnProtoFrame no longer replaces its codes.
    mode = 0;
    const int keep = selection;
    FillList(0);
    // FillList selects the top line, so the former selection is put back, held within the list and
    // at 0 when it is empty.
    selection = std::min(keep, std::max(static_cast<int>(lines.size()) - 1, 0));
    return TRUE;
}

// After "yes" the result of saving decides, so cancelling the file choice or a failed write
// returns FALSE. After "no" the changes are left unsaved and TRUE is returned.
BOOL CProtosData::OnClose()
{
    if (modified && MsgYesNo("Custom list is modified ...\nwill you save now ?\n"))
        return OnSaveList();
    return TRUE;
}
