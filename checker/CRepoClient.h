#pragma once
// The online map repository's client: HTTP GETs of files under the repository's base path,
// on libcurl, synchronous. A download goes to a temporary file beside its target, which is
// checked for the kind of file its name promises and only then renamed into place: a failed,
// cut, oversized, cancelled or unexpected body leaves nothing behind. Redirects are never
// followed (an answer outside 200..299 is a failure), and nothing downloaded is opened or run.
//
// The repository address and the map-search page address are settings of the user, empty at
// first: until one is set no request is ever made.
#include "core/RepoState.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

// Every remote path is this, "/" and a lower-case file name.
extern const char* const kRepoBasePath; // "/MapJpg"

// The addresses and their check are the settings' (core/RepoState.h).

// The link to the map-search page for comma-joined ids: each id percent-encoded; "#" when no
// page address is set.
CString MapSearchLink(const std::vector<CString>& ids);
CString MapSearchLink(const CString& commaJoined);
// RFC 3986 percent-encoding of everything but the unreserved characters.
CString PercentEncode(const CString& text);

// The progress of one download, with a way to cancel it. The windows install one; without it
// downloads run without progress.
class IRepoProgress {
public:
    virtual ~IRepoProgress() = default;
    virtual void Begin(const CString& text) = 0;
    // The line shown (a batch names the file it is at).
    virtual void SetText(const CString& text) { (void)text; }
    // false: the user cancelled.
    virtual bool Step(int64_t done, int64_t total) = 0;
    virtual void End() = 0;
};
IRepoProgress* InstallRepoProgress(IRepoProgress* progress);

// A run of downloads under one progress window: the connection check and every file show in
// it, "Downloading 3 of 40: kursk.jpg" with the current file's bytes, and its Cancel ends the
// whole run. Downloads made while one exists open no window of their own.
class CRepoBatch {
public:
    explicit CRepoBatch(int files);
    ~CRepoBatch();
    CRepoBatch(const CRepoBatch&) = delete;
    CRepoBatch& operator=(const CRepoBatch&) = delete;
    // The next file, counted from 1.
    void Next(const CString& fileName);
    bool Cancelled() const;

private:
    int m_files = 0;
    int m_at = 0;
};

// Whether the repository can be asked: an address is set and valid. tellWhenUnset: say so
// when none is set (a command the user started); an address that is not valid is told once.
bool RepoAddressUsable(bool tellWhenUnset);
// Why the last download failed: "not on the repository", "no connection to the repository",
// "cancelled", ... (empty after a good one).
CString RepoLastFailure();
// True once after a transfer was cancelled by the user (and clears it): a scan stops fetching.
bool TakeRepoCancel();

struct SRepoLimits {
    long connectTimeoutS = 15;
    long stallTimeoutS = 30; // less than one byte a second for this long ends the transfer
    long totalTimeoutS = 900;
    int64_t maxBytes = 64 << 20; // pictures and files; size texts are held to 64 bytes
};

class CRepoClient {
public:
    CRepoClient();
    ~CRepoClient();
    CRepoClient(const CRepoClient&) = delete;
    CRepoClient& operator=(const CRepoClient&) = delete;

    void CloseConnection();
    // Takes the address for the requests that follow; an address the client does not accept
    // shows "Cannot connect to repository" and gives FALSE.
    BOOL Connect(const char* host);
    // TRUE when a GET of path answers with a status from 200 to 299.
    BOOL UrlExists(const char* path);
    // GETs path into localFile (see above). TRUE only when the file now holds the body.
    BOOL Download(const char* path, const char* localFile);

    SRepoLimits m_limits;
    CString m_host;
    // What the last request got (tests and messages): HTTP status (0 none), bytes received.
    long m_lastStatus = 0;
    int64_t m_lastBytes = 0;

    struct Transfer; // one request's state, for the transfer's callbacks

private:
    bool Perform(const char* path, Transfer& t);
    bool m_connected = false;
};

// Whether a downloaded file of that name holds what such a file must: a PNG or JPEG
// signature, a scenario header, a map file's size and bounds, a size text of digits and ";".
bool CheckRepoBody(const CString& name, const std::vector<uint8_t>& head, int64_t size);

// The internet state gate, the probe and the downloads of the repository's files. Each starts
// with the gate: internet off or no repository address set gives FALSE at once without a
// request; not yet probed runs the probe. The local name must be a bare file name; it is the
// only part lower-cased.
BOOL ProbeRepository();
BOOL DownloadRepoFile(CString localPath);
BOOL DownloadMapPng(CString mapName);
// The three the map code reaches through its link (map/RepoLink.h), here under names of
// their own so that both can be called.
BOOL RepoDownloadText(CString localPath);
BOOL RepoDownloadMap(CString localPath);
BOOL RepoDownloadMapJpg(CString mapName);

// Installs the client as the map code's downloader.
void InstallRepoClient();
