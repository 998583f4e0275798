// Puts the older game's readers into the hooks of the loaders that meet its files.
#include "data/CGameFileFormats.h"
#include "data/EqpFileIO.h"
#include "data/Pg2Formats.h"

namespace {

// The older game's saved games behind the open dispatch; it loads nothing else.
class CPg2SaveLoader final : public IGameFileFormats {
public:
    int LoadXscn(FileGAM&, const CString&, BOOL) override { return -1; }
    int LoadXsav(FileGAM&, const CString&, BOOL) override { return -1; }
    int LoadPg2Save(FileGAM& game, const CString& path, BOOL light) override
    {
        return game.LoadPg2Save(path, light);
    }
    BOOL SaveXscn(FileGAM&, const CString&, BOOL) override { return FALSE; }
    BOOL SaveXsav(FileGAM&, const CString&) override { return FALSE; }
};

} // namespace

void InstallPg2Readers(CGameFileFormats& formats)
{
    static CPg2SaveLoader saves;
    formats.pg2Saves = &saves;
    InstallPg2ScenarioReader(&Pg2ScenarioReader());
    InstallPg2EqpRecordReader(&ReadPg2EqpRecord);
}
