// The .conex side file of a scenario: the designer's river connections, beside the scenario.
#include "map/CGameMap.h"

#include "core/CFileLog.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

// Loads and saves the river connections of a scenario in a side file with the scenario's path and
// the extension .conex. Loading also decides what a later save may do: a side file that is there
// but cannot be read is remembered, and saving refuses to replace it. Saving returns 1 only when
// connections were written, so 0 can also mean that the map had none.
CString CGameMap::ConexPathFor(const CString& scenarioFile)
{
    if (scenarioFile.IsEmpty())
        return CString();
    return SplitPath(scenarioFile, 4) + ".conex";
}

int CGameMap::LoadConex(const CString& scenarioFile)
{
    m_HasConex = 0;
    m_UnreadableConex.Empty();
    const CString path = ConexPathFor(scenarioFile);
    if (path.IsEmpty())
        return 0;
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes)) {
        // A missing side file is ordinary and passes in silence; one that is there, or a folder of
        // that name, is logged and remembered.
        if (plat::FileExists(path) || plat::FolderExists(path)) {
            m_UnreadableConex = path;
            theMainLog.Log("Cannot read [%s]: it is kept as it is, and no save replaces it", path.GetString());
        }
        return 0;
    }
    CString error;
    const int ok = ReadConex(bytes, path, error);
    if (!ok && !error.IsEmpty())
        theMainLog.Write(error);
    return ok;
}

int CGameMap::SaveConex(const CString& scenarioFile)
{
    const CString path = ConexPathFor(scenarioFile);
    if (path.IsEmpty())
        return 0;
    // This test stands before the one on m_HasConex because the emptying there would overwrite the
    // unreadable file as well.
    if (!m_UnreadableConex.IsEmpty() && plat::SamePath(path, m_UnreadableConex)) {
        MsgCannotOpen(path);
        return 0;
    }
    if (!m_HasConex) {
        // A side file left from an earlier save would bring its connections back at the next
        // load: it is emptied.
        if (plat::FileExists(path)) {
            CByteWriter empty;
            empty.Bytes("CONEX:0001", 10);
            empty.U16(0);
            if (!plat::WriteWholeFile(path, empty.Data()))
                MsgErrorCreating(path);
        }
        return 0;
    }
    CByteWriter out;
    WriteConex(out);
    if (!plat::WriteWholeFile(path, out.Data())) {
        MsgErrorCreating(path);
        return 0;
    }
    return 1;
}
