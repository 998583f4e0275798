#pragma once
// The map code's link to the online map repository. The repository client installs its
// downloader at start-up; until one is installed (and whenever the user has the repository
// switched off) every download answers 0 and the map code goes on with what is on disk.
#include "platform/base/CString.h"

class IRepoDownloads {
public:
    virtual ~IRepoDownloads() = default;
    // Fetches the repository text file named like localPath's file name into localPath.
    // Non-zero on success.
    virtual int DownloadRepoText(const CString& localPath) = 0;
    // Fetches the picture <lower-case name>.jpg into the game folder's MAP folder.
    virtual int DownloadMapJpg(const CString& name) = 0;
    // Fetches the map file (.map) named like localPath's file name into localPath.
    virtual int DownloadRepoMap(const CString& localPath)
    {
        (void)localPath;
        return 0;
    }
};

// Installs the downloader (nullptr: none, downloads off); returns the previous one.
IRepoDownloads* InstallRepoDownloads(IRepoDownloads* repo);

// 0 without a downloader, or when the file name part of the path is not a plain file name
// (names built from map files never steer a download elsewhere).
int DownloadRepoText(const CString& localPath);
int DownloadMapJpg(const CString& name);
int DownloadRepoMap(const CString& localPath);
