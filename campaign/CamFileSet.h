#pragma once
// The files a campaign uses: for one chosen campaign every file it and its scenarios name that
// exists, told apart into the files only it uses (removable) and the files another campaign of
// its folder also uses (shared), with its videos, music, map files and map pictures gathered
// apart. The other campaigns of the folder are collected first, into an index, so that the
// chosen campaign's files can be tested against it.
//
// Every entry keeps the path it was found under, so that the backup and remover copies and
// deletes exactly the files collected here, whatever the names shown.
#include "platform/base/CString.h"
#include "platform/base/FolderListing.h"
#include "platform/base/WinTypes.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SCamSetFile {
    CString name; // file name as listed (the campaign file with its case, the others lower case)
    CString path; // the file on disk
};

// A video, music or map file: its key (folder in upper case, file name in lower case) and path.
struct SCamOtherFile {
    CString key;
    CString path;
};

class CamFileSet {
public:
    void Clear();
    // Empties the lookup indexes and the folder listings; the lists keep the result.
    void ClearIndexes();

    // The file on disk (program path) that path names, matched as the file functions match it,
    // or empty when no such file exists. A collection tests thousands of names, most of them
    // missing, in a handful of folders: each folder is read once and kept until ClearIndexes,
    // so nothing on disk may change between the collection's first call and ClearIndexes.
    CString FindOnDisk(const CString& path);
    bool Exists(const CString& path) { return !FindOnDisk(path).IsEmpty(); }

    void AddCampaignFile(const CString& path, BOOL own);
    void AddOtherFile(const CString& path);
    void AddMapPicture(const CString& mapName, BOOL own, BOOL pg2);

    // The other-files entry's kind by its extension: 1 video, 2 music, 3 map file, 0 other.
    static int OtherKind(const CString& name);

    std::unordered_set<std::string> ownIndex;   // lower-case paths (and picture names) taken
    std::unordered_set<std::string> otherIndex; // lower-case paths the other campaigns use
    std::vector<SCamSetFile> removable;
    std::vector<SCamSetFile> shared;
    std::vector<SCamSetFile> campaignFiles;
    std::vector<SCamOtherFile> otherFiles; // in the order first met
    std::unordered_set<std::string> otherKeys;
    std::vector<SCamSetFile> mapPictures;
    CString title;
    CString folder; // the folder of the campaign being collected
    int videoCount = 0;
    int mapCount = 0;
    int musicCount = 0;

private:
    std::unordered_map<std::string, plat::FolderListing> m_listings; // by folder as spelled
    plat::FolderListing* m_lastListing = nullptr;                    // the last one looked in
    CString m_lastFolder;
};

// Collects one campaign into set; own is TRUE for the chosen campaign, FALSE for the others of
// its folder (collected first). FALSE when the file is missing or does not load ("Cannot open
// [%s]"), or, for the chosen campaign, when one of its scenarios is the loaded game.
BOOL CollectCampaignFiles(const CString& camPath, CamFileSet* set, BOOL own);
// Collects one scenario file with its side files, intro files and map picture.
void CollectScenarioFiles(const CString& scnPath, CamFileSet* set, BOOL own);
// Where a scenario keeps the name of its intro files (without extension, 20 bytes): after the
// header of an .xscn, deep in the old .scn; -1 for a file of another kind.
long ScenarioIntroOffset(const CString& scnPath);
