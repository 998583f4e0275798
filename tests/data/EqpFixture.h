#pragma once
// Equipment fixtures: records from field values, a fake game link that counts re-caching, and
// an e-file folder with the text files and an equipment file of a few entries.
#include "TextTablesFixture.h"
#include "data/EFile.h"
#include "data/EqpFileIO.h"
#include "data/EqpGameLink.h"
#include "data/FileEQP.h"

#include <cstring>
#include <string>

inline SEqp MakeEqp(int code, const char* name, int country, int cls)
{
    SEqp e;
    e.ECode = static_cast<uint16_t>(code);
    e.SetName(name);
    e.Country = static_cast<uint8_t>(country);
    e.Class = static_cast<uint8_t>(cls);
    e.BaseStrength = 10;
    // Available from 1939-09 to 1945-05 when the base year is 1900; the expected list texts rely
    // on these dates.
    e.MonthAvail = 9;
    e.YearAvail = 39;
    e.MonthExpired = 5;
    e.YearExpired = 45;
    std::memcpy(e.DefIcon, "ICO", 3);
    return e;
}

class FakeGameLink final : public IEqpGameLink {
public:
    // m_prev is declared last, so the other members already have their values when the link is
    // installed. Links that overlap must be destroyed in reverse order, or a dead one is put back.
    FakeGameLink() : m_prev(InstallEqpGameLink(this)) {}
    ~FakeGameLink() override { InstallEqpGameLink(m_prev); }
    BOOL loaded = TRUE;
    int countries[4][5] = {};
    uint32_t fronts[20] = {};
    uint32_t factions[20] = {};
    int iconSet = 0;
    CString gamePath;
    BOOL IsGameLoaded() override { return loaded; }
    int PlayerCountry(int player, int slot) override { return countries[player][slot]; }
    // Five slots per player in one flat array: player 2, slot 3 is element 13. Nothing checks the
    // range.
    uint32_t FrontsMask(int player, int slot) override { return fronts[player * 5 + slot]; }
    uint32_t FactionsMask(int player, int slot) override { return factions[player * 5 + slot]; }
    int IconSet() override { return iconSet; }
    CString GamePath() override { return gamePath; }

private:
    IEqpGameLink* m_prev;
};

class EqpTest : public TextTablesTest {
protected:
    // Static because the callback is a plain function without an object.
    static int s_recaches;
    static void CountRecache() { ++s_recaches; }

    void SetUp() override
    {
        TextTablesTest::SetUp();
        s_recaches = 0;
        m_prevCache = InstallCacheUnitsEqp(CountRecache);
        ResetCurrent();
    }
    void TearDown() override
    {
        // Done while the counter is still installed, so freeing the entries does not reach the
        // callback that is put back next.
        ResetCurrent();
        InstallCacheUnitsEqp(m_prevCache);
        BaseValuesMode = FALSE;
        SModeActive = FALSE;
        LookupTexts = CurrentTexts;
        TextTablesTest::TearDown();
    }
    static void ResetCurrent()
    {
        // FreeEqps leaves the paths, flags and texts to be cleared one by one below.
        theFileEQP.FreeEqps();
        theFileEQP.path.Empty();
        theFileEQP.namesPath.Empty();
        theFileEQP.loaded = 0;
        theFileEQP.modified = 0;
        theFileEQP.version = 0;
        theFileEQP.OpenedAsDocument = 0;
        theFileEQP.texts.SetDefaults();
        theFileEQP.texts.path.Empty();
        theFileEQP.IconUseMap.clear();
    }

    // The bytes of an .xeqp of version 6 with these entries.
    static std::string XeqpBytes(std::vector<SEqp> entries, unsigned version = 6)
    {
        CByteWriter w;
        // Only the header takes the version; the records are in the version 6 layout whatever is
        // passed.
        w.U16(static_cast<uint16_t>(version));
        w.U16(static_cast<uint16_t>(entries.size()));
        for (auto& e : entries)
            WriteEqpRecord(&w, e);
        return std::string(w.Data().begin(), w.Data().end());
    }

    // The text files of an e-file folder.
    void WriteTextFiles(const char* sub = "")
    {
        // Joined as plain text, so a folder needs its closing slash.
        std::string s = sub;
        // The literal is split after \xE7 because the "e" would otherwise be read as another hex
        // digit.
        dir.Write((s + "Nations.txt").c_str(), "Axis\nAllies\nAll Countries\nGermany\nItaly\nFran\xE7"
                                               "e\n");
        dir.Write((s + "TerrainEx.txt").c_str(), "[terrain-cost]\n#0\n@0=3\n");
        dir.Write((s + "Strings_Efile.txt").c_str(), "[classes]\nNone\nFoot\nArmour\n");
        dir.Write((s + "Weather.txt").c_str(), "#1 Dry lands\n");
    }

    CacheUnitsEqpFn m_prevCache = nullptr;
};
// Inline, so several test files can include this header without defining the counter twice.
inline int EqpTest::s_recaches = 0;
