#pragma once
// The map pictures that checked files need: one entry per map id (or map number), with its
// use count and whether the picture is on disk; the missing ones can be fetched from the map
// repository and reported.
#include "checker/OrderedMap.h"
#include "platform/base/CString.h"

class CFileLog;
struct MAP_Node;

struct SHP_Node {
    SHP_Node() { Reset(); }
    void Reset()
    {
        name.Empty();
        uses = 0;
        found = 0;
        downloaded = 0;
    }

    CString name;        // the key without extension
    CString picturePath; // empty when none was found
    CString mapId;       // the key as a map id: the text joined into the missing list
    int uses = 0;
    int found = 0;      // always 1 for "Tiled"
    int downloaded = 0; // fetched by this list
};

class CLstShp {
public:
    CLstShp() { Reset(); }
    virtual ~CLstShp() = default;

    // Empties the entries and the missing list and counts; the folder stays.
    void Reset();
    // The folder of the reports; empty: the game folder's MAP folder.
    void SetFolder(const CString& folder);

    // Counts one use of a map picture (key: map id, "Tiled", or a number text).
    SHP_Node& UseMap(const CString& key);
    // Counts one use of the picture of a map-file entry (its map number text).
    void AddPg2Map(const MAP_Node& node);

    // Asks, then downloads every missing picture; the number downloaded (0 for No).
    int AskDownloadMissing();
    // Downloads every missing picture (as .jpg into the game folder's MAP folder) on one
    // client; the number downloaded.
    int DownloadMissing();

    // With no log: "LostShpFiles.html" in the list's folder, opened when written.
    void WriteLostShpReport(CFileLog* log);
    // With no log: "AllMapPictures.log" in the log folder, opened when written.
    void WriteAllMapPicturesLog(CFileLog* log);

    bool Lookup(const CString& key, SHP_Node& node) const { return m_entries.Lookup(key, node); }
    void SetAt(const CString& key, const SHP_Node& node) { m_entries.SetAt(key, node); }
    int GetCount() const { return m_entries.GetCount(); }
    // The keys still missing, in list order.
    void RebuildMissingList();

    CString m_folder;
    CString m_missingList; // ids of the pictures not found, joined with ","
    int m_missing = 0;
    int m_downloaded = 0;
    bool m_lastCancelled = false; // the last DownloadMissing was cancelled by the user
    COrderedMap<SHP_Node> m_entries;
    SHP_Node m_current;
};
