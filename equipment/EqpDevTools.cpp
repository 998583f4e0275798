#include "equipment/EqpDevTools.h"

#include "core/CSet.h"
#include "core/DelimitedText.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/GameTexts.h"
#include "data/SEqp.h"
#include "equipment/EqpIconDat.h"
#include "equipment/EqpUsage.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

namespace {

constexpr int kLastCountry = 33;

bool IsCopiedClass(int cls)
{
    return (cls >= 1 && cls <= 5) || cls == 10;
}

// The icon-library entry of each name with the first item that uses it as default icon.
struct SCode {
    CString name;
    int code = 0;
    int count = 0;
};

} // namespace

BOOL DeveloperToolsOn()
{
    return !theSettings.GameFolder.IsEmpty() && plat::FileExists(theSettings.GameFolder + "Tracer.dbg")
               ? TRUE
               : FALSE;
}

BOOL DeleteFolderContents(const CString& folder)
{
    namespace fs = std::filesystem;
    const fs::path root(plat::ResolvePath(folder));
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(root, ec)))
        return FALSE;
    BOOL ok = TRUE;
    std::vector<fs::path> children;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        children.push_back(it->path());
    if (ec)
        ok = FALSE;
    for (const fs::path& child : children) {
        std::error_code rc;
        fs::remove_all(child, rc); // removes a link itself, never what it points to
        if (rc)
            ok = FALSE;
    }
    plat::ForgetFolderListings();
    return ok;
}

CString CountryFolderName(EFile& efile, int country)
{
    CString name = efile.texts.GetCountryName(country);
    name.Trim();
    if (name.IsEmpty())
        return CString();
    return FormatStr("%02d_%s", country, FileNamePart(name).GetString());
}

std::vector<CString> ExistingCountryFolders(EFile& efile, const CString& source)
{
    std::vector<CString> out;
    for (int c = 1; c <= kLastCountry; ++c) {
        const CString name = CountryFolderName(efile, c);
        if (!name.IsEmpty() && plat::FolderExists(WithTrailingSep(source) + name))
            out.push_back(WithTrailingSep(source) + name + kPathSep);
    }
    return out;
}

SIconCopyResult CopyIconsByCountry(EFile& efile, const std::vector<int>& listCodes, const CString& source,
                                   BOOL filtered)
{
    SIconCopyResult result;
    const CString folder = WithTrailingSep(source);
    CString message = "Will copy icons used by units in current list to country subdirectories";
    if (filtered) {
        MsgNoticeStr(message);
    } else {
        message += "\nWill you delete all country's subdirectories first ?\n";
        const std::vector<CString> made = ExistingCountryFolders(efile, folder);
        if (MsgYesNoStr(message) && !made.empty()) {
            // Only the country folders this tool makes are emptied, and only once the user saw them.
            CString list = "These folders will be emptied:\n";
            for (const CString& f : made)
                list += f + "\n";
            list += "Do you want to go on ?";
            if (MsgYesNoStr(list))
                for (const CString& f : made)
                    DeleteFolderContents(f);
        }
    }
    for (int code : listCodes) {
        const SEqp& e = *efile.GetEqpAt(code);
        if (e.Country < 1 || e.Country > kLastCountry || !IsCopiedClass(e.Class))
            continue;
        const CString icon = FileNamePart(SplitPath(e.GetIcon(0), 1));
        const CString picture = folder + icon + ".png";
        if (icon.IsEmpty() || !plat::FileExists(picture)) {
            result.missing.push_back(FormatStr("%02d %s", e.Country, icon.GetString()));
            continue;
        }
        const CString countryName = CountryFolderName(efile, e.Country);
        if (countryName.IsEmpty()) {
            result.missing.push_back(FormatStr("%02d %s", e.Country, icon.GetString()));
            continue;
        }
        const CString target = folder + countryName;
        if (!plat::FolderExists(target))
            plat::CreateFolder(target);
        if (plat::CopyFile(picture, target + kPathSep + icon + ".png", false))
            ++result.copied;
    }
    MsgNotice("Icons copied to country's folders");
    if (!result.missing.empty()) {
        const CString logPath = folder + "missing.log";
        plat::CAtomicFile log;
        if (log.Open(logPath, "wt")) {
            std::fprintf(log.fp(), "%d icons was missing\n", static_cast<int>(result.missing.size()));
            for (const CString& m : result.missing)
                std::fprintf(log.fp(), "%s\n", m.GetString());
            if (log.Commit())
                plat::UiHost().ShellOpen(logPath);
            else
                MsgErrorCreating(logPath);
        } else {
            MsgErrorCreating(logPath);
        }
    }
    return result;
}

BOOL MakeIconsLocCsv(EFile& efile)
{
    if (!efile.entries)
        return FALSE;
    const CString csvPath = theSettings.EFileFolder + "HalvIconsLoc.csv";
    if (!MsgYesNo("Will create a new %s", csvPath.GetString()))
        return FALSE;
    const CString datPath = theSettings.EFileFolder + "HalvIconsLoc.dat";
    if (!plat::FileExists(datPath)) {
        MsgNotice("Cannot find %s\nAborting!", datPath.GetString());
        return FALSE;
    }
    std::vector<SDatEntry> lib;
    if (!ReadDatLibrary(datPath, lib)) {
        MsgNotice("Cannot open %s\nAborting!", datPath.GetString());
        return FALSE;
    }
    std::vector<CString> names;
    for (const SDatEntry& e : lib) {
        CString n = SplitPath(e.name, 1);
        n.MakeUpper();
        if (!n.IsEmpty())
            names.push_back(n);
    }
    std::sort(names.begin(), names.end());

    std::map<CString, SCode> codes;
    for (int i = 1; i < efile.count; ++i) {
        const SEqp& e = efile.entries[i];
        const CString key = e.GetIcon(0);
        auto it = codes.find(key);
        if (it == codes.end())
            codes.emplace(key, SCode{key, e.ECode, e.Country != 0 ? 1 : 0});
        else if (e.Country != 0)
            ++it->second.count;
    }

    plat::CAtomicFile out;
    if (!out.Open(csvPath, "wt")) {
        MsgNotice("Could not create %s file", csvPath.GetString());
        return FALSE;
    }
    FILE* f = out.fp();
    std::fprintf(f, "*ICON;DESCRIPTION;COLOR;TYPE;COUNTRY;CHASSIS;ICONSTYLE\n");
    for (const CString& name : names) {
        const auto it = codes.find(name);
        if (it == codes.end()) {
            std::fprintf(f, "%s;# not used; ; ; ; \n", name.GetString());
            continue;
        }
        const SEqp& e = *efile.GetEqpAt(it->second.code);
        const int method = e.MovMethod < kMoveMethodNameCount ? e.MovMethod : 0;
        CString moveName(MoveMethodNames[method], static_cast<int>(strnlen(MoveMethodNames[method], 20)));
        // The icon-description reader ends a field at ';', '|' or a tab and knows no quotes: such a
        // character typed into a unit or country name is written as ',' so the columns hold.
        const CString desc(e.Denomination, static_cast<int>(strnlen(e.Denomination, sizeof e.Denomination)));
        std::fprintf(f, "%s;%s;;%s;%s;%s;Used:%d\n", name.GetString(), PlainField(desc, ";|\t", ',').GetString(),
                     PlainField(e.GetClassAbbrev(), ";|\t", ',').GetString(),
                     PlainField(efile.GetEqpCountryName(it->second.code), ";|\t", ',').GetString(),
                     moveName.GetString(), it->second.count);
    }
    if (!out.Commit()) {
        MsgNotice("Could not create %s file", csvPath.GetString());
        return FALSE;
    }
    MsgNotice("New %s created!", csvPath.GetString());
    return TRUE;
}
