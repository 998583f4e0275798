/*
 * Turns the result of a scan into flat lists of tree rows, count labels and map ids, and finds the
 * files that tree lines refer to. Rows point to their parent by index, and a parent is added
 * before its children, so a reader can insert them in one pass. The tree functions only read the
 * CamChecker, which must have been filled by a scan first. The path functions look at the disk and
 * theSettings on each call and return an empty string when nothing fits, except EFileForFolder,
 * which returns a path even when no file is there.
 */
#include "checker/CheckerTree.h"

#include "checker/CRepoClient.h"
#include "core/CSet.h"
#include "core/Paths.h"
#include "map/MapId.h"
#include "platform/base/FileSys.h"

#include <algorithm>

namespace {

// The marks carry their own leading space, so a line without one ends without a trailing blank.
const char* Mark(bool on, const char* mark)
{
    return on ? mark : "";
}

class CTreeBuilder {
public:
    // Keeps a reference to the caller's vector, which must outlive the builder and must not be
    // filled by anyone else between calls if the returned indexes are to be used as parents.
    explicit CTreeBuilder(std::vector<STreeRow>& rows) : m_rows(rows) {}
    // Returns the index of the new row, which the caller passes as parent for the lines below it.
    int Add(int parent, const CString& text, int kind, int icon, int campaign, int scenario)
    {
        STreeRow r;
        r.parent = parent;
        r.text = text;
        r.kind = kind;
        r.icon = icon;
        r.campaign = campaign;
        r.scenario = scenario;
        m_rows.push_back(r);
        return static_cast<int>(m_rows.size()) - 1;
    }

private:
    std::vector<STreeRow>& m_rows;
};

// With a picture the line shows part 3 of its path; without one it shows the stored picture name
// and <NF>. When xcam is 0 the map file is added in brackets, or a text saying it is missing,
// whose wording depends on the tree.
CString MapLine(const SCamCheckRow& row, int xcam, bool campaignTree)
{
    const bool pic = (row.flags & kRowHasPicture) != 0;
    if (xcam) {
        if (pic)
            return FormatString("Map: %s", SplitPath(row.picturePath, 3).GetString());
        return FormatString("Map %s <NF>", row.pictureFile.GetString());
    }
    if (pic)
        return FormatString("Map: %s (%s)", SplitPath(row.picturePath, 3).GetString(),
                            row.mapFile.GetString());
    const char* missing = campaignTree ? "Mapfile not found" : ".map NF";
    return FormatString("Map: %s <NF> (%s)", row.pictureFile.GetString(),
                        (row.flags & kRowMapFileMissing) ? missing : row.mapFile.GetString());
}

CString NoPAndF(const SCamCheckRow& row)
{
    CString s;
    if (row.flags & kRowCritical)
        s += " <NoP>";
    if (row.flags & 0x0200)
        s += " <F>";
    return s;
}

} // namespace

std::vector<STreeRow> BuildCampaignTree(const CamChecker& checker)
{
    // Branches at the root are ordered by their text, as a sorted tree inserts them.
    struct Branch {
        CString text;
        std::vector<STreeRow> rows;
    };
    std::vector<Branch> branches;
    for (size_t c = 0; c < checker.m_campaigns.size(); ++c) {
        const SCamCheckCam& cam = checker.m_campaigns[c];
        // Campaigns without rows get no branch, but ci still counts them: if record 1 is empty,
        // the next branch carries campaign 2, so the row's index always fits m_campaigns.
        if (cam.rows.empty())
            continue;
        const int ci = static_cast<int>(c);
        const int n = cam.GetScenarioCount();
        Branch b;
        // The parents stored here are relative to this branch's own rows; they are shifted when
        // the branches are joined below.
        CTreeBuilder t(b.rows);
        b.text = FormatString("%s  (%d scens) %s %s", cam.title.GetString(), n,
                              Mark(cam.flags & kCamVideoProblem, " <F>"),
                              Mark(cam.flags & kCamTextProblem, " <NoP>"));
        const int root = t.Add(-1, b.text, kLineBranch, 0, ci, -1);
        t.Add(root,
              FormatString("Cam File: %s%s", cam.fileName.GetString(), Mark(cam.flags & kCamMarker, " <NF>")),
              kLineCamFile, 1, ci, -1);
        if (!cam.introText.IsEmpty())
            t.Add(root,
                  FormatString("Cam Intro: %s%s", cam.introText.GetString(),
                               Mark(cam.flags & kCamIntroMissing, " <NF>")),
                  kLineCamIntro, 5, ci, -1);
        // Tests the name without its extension, so an entry that holds nothing but an extension
        // gives no line.
        if (!SplitPath(cam.winVideo, 1).IsEmpty())
            t.Add(root,
                  FormatString("Win Video: %s%s", cam.winVideo.GetString(),
                               Mark(cam.flags & kCamWinVideoMissing, " <NF>")),
                  kLineWinVideo, 10, ci, -1);
        if (!SplitPath(cam.lossVideo, 1).IsEmpty())
            t.Add(root,
                  FormatString("Loss Video: %s%s", cam.lossVideo.GetString(),
                               Mark(cam.flags & kCamLossVideoMissing, " <NF>")),
                  kLineLossVideo, 10, ci, -1);
        // Bounded by both the scenario count and the rows held, since the two may differ; j stays
        // the row's index even when an empty row is skipped, so the numbers shown can have gaps.
        for (int j = 0; j < n && j < static_cast<int>(cam.rows.size()); ++j) {
            const SCamCheckRow& row = cam.rows[static_cast<size_t>(j)];
            if (row.scenario.IsEmpty())
                continue;
            CString line;
            // The order of the tests matters: a missing scenario file comes first, as only then
            // does the line name the file, and the map remarks apply only when no picture was
            // found.
            if (row.flags & kRowScenarioMissing)
                line = FormatString("#%02d  %s %s", j, row.scenario.GetString(), row.title.GetString());
            else if (row.flags & kRowHasPicture)
                line = FormatString("#%02d  %s", j, row.title.GetString());
            else if (row.flags & kRowMapFileMissing)
                line = FormatString("#%02d  %s <Map: ?? NF>", j, row.title.GetString());
            else
                line = FormatString("#%02d  %s  <Map: %s NF>", j, row.title.GetString(),
                                    row.pictureFile.GetString());
            line += NoPAndF(row);
            const int scen = t.Add(root, line, kLineBranch, 2, ci, j);
            // A missing scenario file keeps its own line but gets no lines below it.
            if (row.flags & kRowScenarioMissing)
                continue;
            if (!SplitPath(row.text, 1).IsEmpty())
                t.Add(scen,
                      FormatString("Scen Intro: %s%s", row.text.GetString(),
                                   Mark(row.flags & kRowTextMissing, " <NF>")),
                      kLineScenText, 5, ci, j);
            if (!SplitPath(row.video, 1).IsEmpty())
                t.Add(scen,
                      FormatString("Scen Intro: %s%s", row.video.GetString(),
                                   Mark(row.flags & kRowVideoMissing, " <NF>")),
                      kLineScenVideo, 10, ci, j);
            if (!SplitPath(row.music, 1).IsEmpty())
                t.Add(scen,
                      FormatString("Scen Intro: %s%s", row.music.GetString(),
                                   Mark(row.flags & kRowMusicMissing, " <NF>")),
                      kLineScenMusic, 9, ci, j);
            // Needs no <NF> mark, because a missing scenario file has already left the loop body.
            t.Add(scen, FormatString("Scen File: %s%s", row.scenario.GetString(), ""), kLineScenFile, 3, ci,
                  j);
            if (row.flags & kRowTitleTextMissing)
                t.Add(scen, FormatString("Scen Names: %s NF", row.titleText.GetString()), kLineScenNames, 7,
                      ci, j);
            t.Add(scen, MapLine(row, checker.m_xcam, true), kLineMap, 4, ci, j);
        }
        branches.push_back(std::move(b));
    }
    // Sorts by the whole branch text, including the count and marks, without regard to case. Equal
    // texts keep the order of the campaign records.
    std::stable_sort(branches.begin(), branches.end(),
                     [](const Branch& a, const Branch& b) { return a.text.CompareNoCase(b.text) < 0; });
    std::vector<STreeRow> rows;
    for (Branch& b : branches) {
        // Shifts each branch's parents by the rows already placed. If the first branch has 12
        // rows, the second one's root lands at 12, and its children with parent 0 now get parent
        // 12. The root itself keeps -1.
        const int offset = static_cast<int>(rows.size());
        for (STreeRow r : b.rows) {
            if (r.parent >= 0)
                r.parent += offset;
            rows.push_back(r);
        }
    }
    return rows;
}

// In this mode the whole folder is held in the first campaign record, so the rows carry campaign 0
// and the index of the scenario.
std::vector<STreeRow> BuildScenarioTree(const CamChecker& checker, bool scanned)
{
    std::vector<STreeRow> rows;
    CTreeBuilder t(rows);
    // Also guards the access to the first record below.
    if (!scanned || checker.m_campaigns.empty()) {
        t.Add(-1, FormatString("%d scenarios in folder", 0), kLineBranch, 0, 0, -1);
        return rows;
    }
    const SCamCheckCam& cam = checker.m_campaigns[0];
    const int n = cam.GetScenarioCount();
    const int root = t.Add(-1, FormatString("%d scenarios in folder", n), kLineBranch, 0, 0, -1);
    for (int i = 0; i < n && i < static_cast<int>(cam.rows.size()); ++i) {
        const SCamCheckRow& row = cam.rows[static_cast<size_t>(i)];
        CString line;
        if (row.flags & kRowHasPicture)
            line = FormatString("#%02d  %s", i, row.title.GetString());
        else if (row.flags & kRowMapFileMissing)
            line = FormatString("#%02d  %s <Map: ?? NF>", i, row.title.GetString());
        else
            line =
                FormatString("#%02d  %s <Map: %s NF>", i, row.title.GetString(), row.pictureFile.GetString());
        line += NoPAndF(row);
        // Unlike in the campaign tree, a missing scenario file does not end the entry: it is
        // marked on the "Scen File" line, and the map line follows as usual.
        const int scen = t.Add(root, line, kLineBranch, 2, 0, i);
        t.Add(scen,
              FormatString("Scen File: %s%s", row.scenario.GetString(),
                           Mark(row.flags & kRowScenarioMissing, " <NF>")),
              kLineScenFile, 3, 0, i);
        if (row.flags & kRowTitleTextMissing)
            t.Add(scen, FormatString("Scen Names: %s <NF>", row.titleText.GetString()), kLineScenNames, 7, 0,
                  i);
        t.Add(scen, MapLine(row, checker.m_xcam, false), kLineMap, 4, 0, i);
    }
    return rows;
}

// Scan mode 1 counts the scenarios of the first record, or 0 when there is none; other modes count
// campaigns.
SCountLabels CheckerCountLabels(const CamChecker& checker, int scanMode)
{
    SCountLabels l;
    if (scanMode == 1)
        l.scans = FormatString("%d Scenarios",
                               checker.m_campaigns.empty() ? 0 : checker.m_campaigns[0].scenarioCount);
    else
        l.scans = FormatString("%d Campaigns", checker.m_campaignCount);
    l.maps = FormatString("%d maps used", checker.m_pictureCount);
    l.missing = checker.m_pictures.m_missing > 0
                    ? FormatString("Missing %d maps", checker.m_pictures.m_missing)
                    : CString("All maps found");
    return l;
}

// The longer side becomes 192 and the other is scaled by the same factor and truncated. A 384 x
// 192 picture gives a factor of 2 and so 192 x 96; a smaller one of 96 x 48 is enlarged to the
// same size.
void FitPreview(int width, int height, int& outWidth, int& outHeight)
{
    outWidth = outHeight = 192;
    // A square picture fills the box, and so does an unknown size of zero or less, which also
    // keeps the divisions below from dividing by zero.
    if (width <= 0 || height <= 0 || width == height)
        return;
    if (width > height)
        outHeight = static_cast<int>(height / (width / 192.0));
    else
        outWidth = static_cast<int>(width / (height / 192.0));
}

std::vector<CString> NeededMapIds(const CamChecker& checker, bool missingOnly)
{
    std::vector<CString> ids;
    for (const auto& [key, node] : checker.m_pictures.m_entries.Items()) {
        if (missingOnly && node.found)
            continue;
        // "Tiled" needs no picture and has no id to search for.
        CString id = SplitPath(node.mapId, 1);
        id.MakeLower();
        if (id.IsEmpty())
            continue;
        // Drops the "map" in front and the last two characters: "map1234ab" has 9 characters, so 4
        // are taken from position 3, giving "1234". Ids without that prefix pass unchanged. The
        // length test keeps the count given to Mid above zero.
        if (id.Left(3) == "map")
            id = id.GetLength() > 5 ? id.Mid(3, id.GetLength() - 5) : CString();
        ids.push_back(id);
    }
    return ids;
}

CString MapSearchUrl(const std::vector<CString>& ids)
{
    const CString link = MapSearchLink(ids);
    const std::string& s = link.str();
    // The comparison is exact, so the scheme must be in lower case. An empty link fails both tests
    // and also returns empty.
    if (s.compare(0, 7, "http://") != 0 && s.compare(0, 8, "https://") != 0)
        return CString();
    return link;
}

CString FolderWithSeparator(const CString& folder)
{
    CString f = folder;
    f.Trim();
    // An empty or blank entry stays empty instead of becoming a lone separator, which would name a
    // root folder.
    return f.IsEmpty() ? f : WithTrailingSep(f);
}

namespace {

// Only builds the path; callers test whether the file exists. Empty when the name has no base or
// no game folder is set.
CString GameSubFile(const char* sub, const CString& name, const char* ext)
{
    const CString base = StoredBaseName(name);
    if (base.IsEmpty() || theSettings.GameFolder.IsEmpty())
        return CString();
    return WithTrailingSep(WithTrailingSep(theSettings.GameFolder) + sub) + base + ext;
}

} // namespace

CString TreeVideoPath(const CString& video)
{
    // The .smk is tried first, whatever extension the stored name has.
    const CString path = GameSubFile("SMACK", video, ".smk");
    if (!path.IsEmpty() && plat::FileExists(path))
        return path;
    // The file the check found: the name (.avi by default) in the e-file's or the game's SMACK
    // folder.
    const CString file = AddDefaultExt(video, ".avi");
    // A name with a folder in it is refused, so the search stays within the two SMACK folders.
    if (file.IsEmpty() || !plat::IsPlainFileName(file))
        return CString();
    // The e-file's folder comes before the game's, so its file wins when both have one.
    for (const CString& base : {theSettings.EFileFolder, theSettings.GameFolder}) {
        if (base.IsEmpty())
            continue;
        const CString found = WithTrailingSep(WithTrailingSep(base) + "SMACK") + file;
        if (plat::FileExists(found))
            return found;
    }
    return CString();
}

CString TreeMusicPath(const CString& music)
{
    const CString mus = GameSubFile("SOUND", music, ".mus");
    if (!mus.IsEmpty() && plat::FileExists(mus))
        return mus;
    // The music the check found: the bare name as .ogg, .mp3 or .mid (or the .wav it warns
    // about) in the e-file's or the game's SOUND folder, in the order the check looks.
    if (!plat::IsPlainFileName(music))
        return CString();
    // The stored extension plays no part: "march.wav" is looked for as march.ogg first.
    const CString base = SplitPath(music, 1);
    if (base.IsEmpty())
        return CString();
    // The folder outranks the extension: a .wav beside the e-file is taken before an .ogg in the
    // game folder.
    for (const CString& root : {theSettings.EFileFolder, theSettings.GameFolder}) {
        if (root.IsEmpty())
            continue;
        const CString folder = WithTrailingSep(WithTrailingSep(root) + "SOUND");
        for (const char* ext : {".ogg", ".mp3", ".mid", ".wav"})
            if (plat::FileExists(folder + base + ext))
                return folder + base + ext;
    }
    return CString();
}

CString TreeTextPath(const CString& checkFolder, const CString& name)
{
    // Only a plain file name is accepted, so the result lies directly in the check folder.
    if (name.IsEmpty() || !plat::IsPlainFileName(name))
        return CString();
    const CString path = WithTrailingSep(checkFolder) + name;
    return plat::FileExists(path) ? path : CString();
}

// With kOptLocalEFile set, the folder's own EQUIP.xeqp comes first, then the one in EFileFolder,
// then EQUIP97.eqp there. Without the option the check folder is not looked at. EFileFolder is
// joined as it stands and so must end with a separator.
CString EFileForFolder(const CString& folder)
{
    CString candidate;
    if (theSettings.OptionsLow & kOptLocalEFile) {
        candidate = WithTrailingSep(folder) + "EQUIP.xeqp";
        if (!plat::FileExists(candidate))
            candidate = theSettings.EFileFolder + "EQUIP.xeqp";
    } else {
        candidate = theSettings.EFileFolder + "EQUIP.xeqp";
    }
    // The last choice is returned untested, so the path may name a file that does not exist.
    if (!plat::FileExists(candidate))
        candidate = theSettings.EFileFolder + "EQUIP97.eqp";
    return candidate;
}

// Compares the path texts without regard to case; no file is opened.
bool FolderChangesEFile(const CString& folder, const CString& loadedEFile)
{
    return EFileForFolder(folder).CompareNoCase(loadedEFile) != 0;
}
