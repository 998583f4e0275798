// The older game's campaign file (.cam), read into the campaign block. It is the block without
// its version word and with 50 entries instead of 100:
//   0      2    scenario count
//   2      2    start prestige
//   4      20   victory movie
//   24     20   defeat movie
//   44     50 x 636 entries 0..49
//   31844  20   intro text name
//   31864  78   title copy
//   31942  1    campaign country
//   31943  1    AI version
#include "data/Pg2Formats.h"

#include "core/Paths.h"
#include "map/MapId.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

void ReadChars(CByteReader& in, char* field, size_t n)
{
    in.Bytes(field, n);
}

void ReadOutcome(CByteReader& in, SCamOutcome& o)
{
    o.prestige = in.I16();
    ReadChars(in, o.video, sizeof o.video);
    ReadChars(in, o.music, sizeof o.music);
    ReadChars(in, o.text, sizeof o.text);
    ReadChars(in, o.videoAfter, sizeof o.videoAfter);
}

void WriteOutcome(CByteWriter& out, const SCamOutcome& o)
{
    out.I16(o.prestige);
    out.Bytes(o.video, sizeof o.video);
    out.Bytes(o.music, sizeof o.music);
    out.Bytes(o.text, sizeof o.text);
    out.Bytes(o.videoAfter, sizeof o.videoAfter);
}

void ReadBranch(CByteReader& in, SCamBranch& b)
{
    b.next = in.U16();
    b.ifNotPlayed = in.U16();
    b.alternative = in.U16();
    in.Bytes(b.carried6, sizeof b.carried6);
}

void WriteBranch(CByteWriter& out, const SCamBranch& b)
{
    out.U16(b.next);
    out.U16(b.ifNotPlayed);
    out.U16(b.alternative);
    out.Bytes(b.carried6, sizeof b.carried6);
}

} // namespace

bool ReadCamScenario(CByteReader& in, SCamScenario& e)
{
    e.prestigeCap = in.U16();
    e.capDisabled = in.U16();
    e.aiPrestige = in.U16();
    e.playerPrestige = in.U16();
    ReadChars(in, e.name, sizeof e.name);
    ReadChars(in, e.video, sizeof e.video);
    ReadChars(in, e.music, sizeof e.music);
    ReadChars(in, e.text, sizeof e.text);
    for (auto& o : e.outcome)
        ReadOutcome(in, o);
    for (auto& b : e.branch)
        ReadBranch(in, b);
    in.Bytes(e.carried536, sizeof e.carried536);
    e.options = in.U32();
    ReadChars(in, e.carried544, sizeof e.carried544);
    e.aiPrestigeCap = in.U16();
    e.hqCoreFace = in.U8();
    in.Bytes(e.carried567, sizeof e.carried567);
    return in.ok();
}

void WriteCamScenario(CByteWriter& out, const SCamScenario& e)
{
    out.U16(e.prestigeCap);
    out.U16(e.capDisabled);
    out.U16(e.aiPrestige);
    out.U16(e.playerPrestige);
    out.Bytes(e.name, sizeof e.name);
    out.Bytes(e.video, sizeof e.video);
    out.Bytes(e.music, sizeof e.music);
    out.Bytes(e.text, sizeof e.text);
    for (const auto& o : e.outcome)
        WriteOutcome(out, o);
    for (const auto& b : e.branch)
        WriteBranch(out, b);
    out.Bytes(e.carried536, sizeof e.carried536);
    out.U32(e.options);
    out.Bytes(e.carried544, sizeof e.carried544);
    out.U16(e.aiPrestigeCap);
    out.U8(e.hqCoreFace);
    out.Bytes(e.carried567, sizeof e.carried567);
}

BOOL ReadPg2Campaign(CByteReader& in, SCamfile& cam, const CString& campaignPath, CString* title)
{
    std::memset(static_cast<void*>(&cam), 0, sizeof cam);
    // The file has one size: one cut short is refused before anything is read.
    if (!in.Peek(kPg2CamSize)) {
        in.Skip(kPg2CamSize);
        return FALSE;
    }
    cam.scenarioCount = in.U16();
    cam.startPrestige = in.U16();
    ReadChars(in, cam.victoryMovie, sizeof cam.victoryMovie);
    ReadChars(in, cam.defeatMovie, sizeof cam.defeatMovie);
    for (int i = 0; i < kPg2CamEntries && in.ok(); ++i) {
        SCamScenario& e = cam.scenario[i];
        ReadCamScenario(in, e);
        if (e.capDisabled != 0)
            e.capDisabled = 1;
        e.hqCoreFace = 0;
    }
    ReadChars(in, cam.introName, sizeof cam.introName);
    ReadChars(in, cam.titleCopy, sizeof cam.titleCopy);
    cam.country = in.U8();
    cam.aiVersion = in.U8();
    if (!in.ok()) {
        std::memset(static_cast<void*>(&cam), 0, sizeof cam);
        return FALSE;
    }
    cam.version = 0;
    // The file holds 50 entries: a larger count would name entries it does not have.
    cam.scenarioCount = std::min<uint16_t>(cam.scenarioCount, kPg2CamEntries);
    cam.introName[sizeof cam.introName - 1] = 0;
    cam.titleCopy[sizeof cam.titleCopy - 1] = 0;

    // The intro text file sits beside the campaign; its name carries its own extension and is
    // only ever looked for there.
    const CString introPath = plat::JoinDataName(SplitPath(campaignPath, 0), CString(cam.introName));
    if (introPath.IsEmpty() || !plat::FileExists(introPath))
        return FALSE;
    if (FILE* fp = plat::FOpen(introPath, "rt")) {
        char line[510] = {};
        if (std::fgets(line, sizeof line, fp)) {
            size_t n = std::strlen(line);
            // Only a real line end is cut: a first line without one keeps its last letter.
            while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
                line[--n] = 0;
            std::memset(cam.titleCopy, 0, sizeof cam.titleCopy);
            std::memcpy(cam.titleCopy, line, std::min<size_t>(n, sizeof cam.titleCopy - 1));
            if (title)
                *title = CString(line, static_cast<int>(n));
        }
        std::fclose(fp);
    }
    return TRUE;
}
