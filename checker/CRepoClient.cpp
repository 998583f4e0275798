/*
 * Fetches files from the map repository over libcurl and lets them into place only after their
 * content has been checked. The public functions clean the name, pass Gate for the internet
 * switch, address and connection, and hand over to CRepoClient::Download, which runs Perform and
 * then CheckRepoBody before committing the file. Progress window, current batch, cancel flag and
 * last failure text are globals shared by all clients, without locking. A CRepoBatch must
 * therefore outlive the downloads it groups, and the failure text should be read before the next
 * request replaces it.
 */
#include "checker/CRepoClient.h"
#include "core/TextFormat.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RepoState.h"
#include "map/MapId.h"
#include "map/RepoLink.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/ProfileStore.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>

const char* const kRepoBasePath = "/MapJpg";

namespace {

// Serves both as the size limit of a "_size" text and as the number of leading bytes Download
// keeps, so the check sees such a text whole.
constexpr int64_t kSizeTextMax = 64;
constexpr int64_t kTextFileMax = 64 << 10;

// Not owned, and null while no display is installed, so each use tests it first.
IRepoProgress* g_progress = nullptr;
CRepoBatch* g_batch = nullptr;
// Set by Perform when the user stops a transfer; cleared by a new CRepoBatch or by TakeRepoCancel.
bool g_cancelled = false;
CString g_lastFailure;
CString g_toldInvalid; // the address last said to be not valid

// The unsigned parameter matters: isalnum is undefined for negative values, which a plain char
// above 127 can become.
bool IsUnreserved(unsigned char c)
{
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// libcurl wants its global setup before the first handle is made. A function-local static runs it
// on the first call and not again.
void EnsureCurl()
{
    static CurlGlobal once;
    (void)once;
}

} // namespace

// Encodes byte by byte: "A 1.jpg" becomes "A%201.jpg", the space 0x20 giving the digits 2 and 0. A
// slash is encoded too, so pass a single name and not a path.
CString PercentEncode(const CString& text)
{
    static const char* hex = "0123456789ABCDEF";
    CString out;
    for (unsigned char c : text.str()) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

CString MapSearchLink(const std::vector<CString>& ids)
{
    CString page = MapSearchAddress();
    if (page.IsEmpty())
        return "#";
    // The prefix test is case-sensitive. An address that fails it gives "#", a link that leads
    // nowhere but can still be written into a report.
    const std::string& p = page.str();
    if (p.compare(0, 7, "http://") != 0 && p.compare(0, 8, "https://") != 0)
        return "#";
    if (!page.IsEmpty() && page[page.GetLength() - 1] != '/')
        page += '/';
    CString link = page + "index.php?search=";
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i)
            link += ',';
        // Commas between ids stay plain while a comma inside an id becomes %2C, so the two cannot
        // be confused: "a 1" and "b" give "search=a%201,b".
        link += PercentEncode(ids[i]);
    }
    return link;
}

CString MapSearchLink(const CString& commaJoined)
{
    std::vector<CString> ids;
    int start = 0;
    const std::string& s = commaJoined.str();
    // The start may equal the length, so a trailing comma yields a last empty id: "a," gives "a"
    // and "". Empty text yields no ids, and the link then ends at "search=".
    while (start <= static_cast<int>(s.size()) && !s.empty()) {
        const size_t comma = s.find(',', static_cast<size_t>(start));
        const size_t end = comma == std::string::npos ? s.size() : comma;
        ids.emplace_back(s.substr(static_cast<size_t>(start), end - static_cast<size_t>(start)));
        if (comma == std::string::npos)
            break;
        start = static_cast<int>(comma) + 1;
    }
    return MapSearchLink(ids);
}

// Returns the display installed before, so a caller can put it back afterwards.
IRepoProgress* InstallRepoProgress(IRepoProgress* progress)
{
    return std::exchange(g_progress, progress);
}

// Only the first live batch opens the window. One created inside it shares that window, though the
// cancel flag is cleared in either case.
CRepoBatch::CRepoBatch(int files) : m_files(files)
{
    g_cancelled = false;
    if (!g_batch) {
        g_batch = this;
        if (g_progress)
            g_progress->Begin("Connecting to the map repository ...");
    }
}

CRepoBatch::~CRepoBatch()
{
    // A nested batch did not open the window, so it must not close it or unregister the outer one.
    if (g_batch == this) {
        if (g_progress)
            g_progress->End();
        g_batch = nullptr;
    }
}

void CRepoBatch::Next(const CString& fileName)
{
    // DownloadMissing gets here only for files it is about to try, so skipped entries do not
    // advance the number shown.
    ++m_at;
    if (g_batch == this && g_progress)
        g_progress->SetText(FormatString("Downloading %d of %d: %s", m_at, m_files, fileName.GetString()));
}

bool CRepoBatch::Cancelled() const
{
    return g_cancelled;
}

// True means that an address is set and well formed; no connection is made. An unset address is
// reported only on request, a malformed one regardless of the argument.
bool RepoAddressUsable(bool tellWhenUnset)
{
    const CString address = RepoHostAddress();
    if (address.IsEmpty() || IsValidRepoAddress(address))
        g_toldInvalid.Empty(); // a bad address set again later is told again
    if (address.IsEmpty()) {
        if (tellWhenUnset)
            MsgNotice("No repository address is set.\nSet the \"Map repository address\" in Settings, Folders "
                      "and Files.\n");
        return false;
    }
    if (!IsValidRepoAddress(address)) {
        // The same bad address is reported once, since this check runs before each download and
        // would otherwise raise the message every time. The answer is false either way.
        if (g_toldInvalid != address) {
            g_toldInvalid = address;
            MsgError("The repository address %s is not valid.\nSet the \"Map repository address\" in "
                     "Settings, Folders and Files.\n",
                     address.GetString());
        }
        return false;
    }
    return true;
}

CString RepoLastFailure()
{
    return g_lastFailure;
}

// Reading the flag also clears it, so a second call returns false until another transfer is
// cancelled.
bool TakeRepoCancel()
{
    return std::exchange(g_cancelled, false);
}

// Judges a body by the extension of its local name, using the total size and the leading bytes.
// This catches an error page delivered with a success status. An extension not listed here is
// refused, so a new file type needs its own branch.
bool CheckRepoBody(const CString& nameIn, const std::vector<uint8_t>& head, int64_t size)
{
    if (size <= 0)
        return false;
    const CString name = Lower(nameIn);
    const CString ext = GetExtLower(name);
    // A head shorter than the signature fails before memcmp could read past its end.
    auto starts = [&](const char* sig, size_t n) {
        return head.size() >= n && std::memcmp(head.data(), sig, n) == 0;
    };
    if (ext == ".png")
        return starts("\x89PNG\r\n\x1a\n", 8);
    if (ext == ".jpg" || ext == ".jpeg")
        return starts("\xFF\xD8\xFF", 3);
    if (ext == ".xscn")
        // "Halvard %04d-%d" and at least the map names that the checker reads at 67 and 87.
        return starts("Halvard ", 8) && size >= 107;
    if (ext == ".xsch")
        return size >= 24;
    if (ext == ".scn")
        return size >= 11350; // the first unit record of the older game's scenario
    if (ext == ".map") {
        // The older game's map file: 12,610 bytes, at most 45 columns and 40 rows.
        if (size != 12610 || head.size() < 6)
            return false;
        // Both numbers are stored low byte first: the bytes 2D 00 give 45 and pass, while 2D 01
        // give 301 and are refused.
        const int cols = head[2] | head[3] << 8;
        const int rows = head[4] | head[5] << 8;
        return cols <= 45 && rows <= 40;
    }
    if (ext == ".txt") {
        const bool sizeText = name.Find("_size") >= 0;
        if (sizeText) {
            // Each byte is checked below, so the head must hold the complete body.
            if (size > kSizeTextMax || static_cast<int64_t>(head.size()) < size)
                return false;
            bool digit = false, semi = false;
            for (uint8_t c : head) {
                if (c >= '0' && c <= '9')
                    digit = true;
                else if (c == ';')
                    semi = true;
                else if (c != '\r' && c != '\n' && c != ' ')
                    return false;
            }
            // "45;40" passes; "45 40" lacks the semicolon, and "45x40" has already been refused at
            // the x.
            return digit && semi;
        }
        if (size > kTextFileMax)
            return false;
        for (uint8_t c : head)
            if (c == 0)
                return false;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------

struct CRepoClient::Transfer {
    FILE* file = nullptr; // none: the body is counted and dropped
    int64_t bytes = 0;
    // The largest body accepted, in bytes. With the default of 0 any content is over the limit, so
    // callers set it before Perform.
    int64_t max = 0;
    bool overCap = false;
    bool writeFailed = false;
    bool cancelled = false;
    bool showProgress = false;
    std::vector<uint8_t> head; // the first bytes, for the body check
    size_t headMax = 0;
};

namespace {

// libcurl calls this for each piece of the body; returning less than the piece's length makes it
// abort the transfer. The flags record why, because the result code alone does not tell the limit
// from a disk error.
size_t OnBody(char* data, size_t one, size_t n, void* user)
{
    auto* t = static_cast<CRepoClient::Transfer*>(user);
    const size_t len = one * n;
    // Tested before anything is stored, so the file never exceeds the limit: with a limit of 64
    // and 60 bytes received, a piece of 10 is refused whole.
    if (t->bytes + static_cast<int64_t>(len) > t->max) {
        t->overCap = true;
        return 0;
    }
    if (t->head.size() < t->headMax) {
        // Takes only what still fits: with 60 of 64 bytes kept, a piece of 10 adds 4.
        const size_t take = std::min(len, t->headMax - t->head.size());
        t->head.insert(t->head.end(), data, data + take);
    }
    if (t->file && std::fwrite(data, 1, len, t->file) != len) {
        t->writeFailed = true;
        return 0;
    }
    t->bytes += static_cast<int64_t>(len);
    return len;
}

// A nonzero result makes libcurl abort. It also calls this while connecting, so the user can
// cancel before any data arrives. The total is 0 as long as the size is unknown.
int OnProgress(void* user, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t)
{
    auto* t = static_cast<CRepoClient::Transfer*>(user);
    if (t->showProgress && g_progress && !g_progress->Step(done, total)) {
        t->cancelled = true;
        return 1;
    }
    return 0;
}

} // namespace

CRepoClient::CRepoClient()
{
    EnsureCurl();
    // The address is read once, so a change in the settings reaches new clients and not this one.
    m_host = RepoHostAddress();
}

CRepoClient::~CRepoClient()
{
    CloseConnection();
}

// Connected only means that the address has been accepted. Each request has its own handle, so
// there is no socket to close here.
void CRepoClient::CloseConnection()
{
    m_connected = false;
}

// Checks the address and stores the form that IsValidRepoAddress hands back; no network traffic
// happens. On failure the former host is kept but the client counts as not connected.
BOOL CRepoClient::Connect(const char* host)
{
    CloseConnection();
    CString address;
    if (!IsValidRepoAddress(CString(host ? host : ""), &address)) {
        MsgError("Cannot connect to repository\nError code: %d\n", static_cast<int>(CURLE_URL_MALFORMAT));
        return FALSE;
    }
    m_host = address;
    m_connected = true;
    return TRUE;
}

// Runs one GET and sorts its outcome into m_lastStatus, m_lastBytes and the shared failure text.
// The first request connects by itself. The caller must have filled in the limit and, for a
// download, the open file.
bool CRepoClient::Perform(const char* path, Transfer& t)
{
    m_lastStatus = 0;
    m_lastBytes = 0;
    if (!m_connected && !Connect(m_host))
        return false;
    // A transfer handle of its own for every request: a handle reset and used again keeps state
    // of the answer before (a damaged header block) that the next transfer reads after it was
    // freed.
    struct SEasy {
        // The destructor frees the handle on each way out of the function.
        CURL* c = curl_easy_init();
        ~SEasy()
        {
            if (c)
                curl_easy_cleanup(c);
        }
    } easy;
    CURL* c = easy.c;
    if (!c) {
        MsgError("Cannot connect to repository\nError code: %d\n", static_cast<int>(CURLE_FAILED_INIT));
        return false;
    }
    // The path is ours: the base path and a percent-encoded file name.
    const std::string url = m_host.str() + (path ? path : "");
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    // A redirect is not followed; its 3xx status falls outside 200 to 299 and counts as a failure.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // curl_easy_setopt is variadic and reads these numbers as long, so the limit fields passed
    // here need that type.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, m_limits.connectTimeoutS);
    // Together with the next option this ends a transfer that stays below one byte per second for
    // the stall time; the total timeout applies even to one that keeps moving.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, m_limits.stallTimeoutS);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, m_limits.totalTimeoutS);
    // Stops early when the server announces too large a size. OnBody enforces the same limit when
    // no size is announced.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.max));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    // libcurl leaves the progress callback uncalled unless this option is turned off, and
    // cancelling depends on that callback.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    struct curl_slist* headers = curl_slist_append(nullptr, "Accept: */*");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    const CURLcode rc = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // libcurl does not copy the header list, so it has to live through the transfer and is
    // detached before being freed.
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    m_lastStatus = status;
    m_lastBytes = t.bytes;
    if (t.cancelled)
        g_cancelled = true;
    // The order decides the wording. A cancelled transfer may also have status 0, so it is tested
    // first; a body over the limit arrives with status 200 and so reaches the last failure case.
    if (t.cancelled)
        g_lastFailure = "cancelled";
    else if (status == 404)
        g_lastFailure = "not on the repository";
    else if (status == 0)
        g_lastFailure = "no connection to the repository";
    else if (status < 200 || status > 299)
        g_lastFailure = FormatString("the repository answered %ld", status);
    else if (rc != CURLE_OK || t.overCap || t.writeFailed)
        g_lastFailure = "the transfer did not complete";
    else
        g_lastFailure.Empty();
    return rc == CURLE_OK && status >= 200 && status <= 299 && !t.overCap && !t.writeFailed && !t.cancelled;
}

// Sends a full GET, not a header request; with no file set, OnBody counts the body and drops it. A
// body over the limit therefore counts as not existing.
BOOL CRepoClient::UrlExists(const char* path)
{
    Transfer t;
    t.max = m_limits.maxBytes;
    // Inside a batch the connection check shows in its window and can be cancelled.
    t.showProgress = g_batch != nullptr;
    return Perform(path, t) ? TRUE : FALSE;
}

BOOL CRepoClient::Download(const char* path, const char* localFile)
{
    const CString target(localFile ? localFile : "");
    const CString name = SplitPath(target, 3);
    const CString folder = SplitPath(target, 0);
    // Set in advance so that the early returns below already carry a reason; Perform replaces it
    // with its own result.
    g_lastFailure = "the file cannot be written into " + folder;
    if (name.IsEmpty() || folder.IsEmpty() || !plat::FolderExists(folder))
        return FALSE;

    // The body goes through the atomic writer: a temporary file in the target's folder, made
    // with the usual permissions, synced and renamed into place; a failure leaves the target
    // as it was.
    plat::CAtomicFile out;
    if (!out.Open(target, "wb"))
        return FALSE;
    FILE* f = out.fp();

    Transfer t;
    t.file = f;
    // The local name picks the limit: a "_size" text may have 64 bytes, anything else the client's
    // general maximum.
    t.max = GetExtLower(name) == ".txt" && Lower(name).Find("_size") >= 0 ? kSizeTextMax : m_limits.maxBytes;
    t.headMax = static_cast<size_t>(kSizeTextMax);
    t.showProgress = true;
    // A file of a batch shows in the batch's window.
    const bool own = g_progress && !g_batch;
    // Inside a batch no window is opened here, as ending it would close the one the batch still
    // needs.
    if (own)
        g_progress->Begin(
            FormatString("Downloading %s", SplitPath(CString(path ? path : ""), 3).GetString()));
    bool ok = Perform(path, t);
    if (own)
        g_progress->End();
    // The check goes by the local file name, so a body saved as .jpg must start like a JPEG
    // whatever the remote path was.
    if (ok && (t.bytes == 0 || !CheckRepoBody(name, t.head, t.bytes))) {
        g_lastFailure = "the repository sent something else than " + name;
        ok = false;
    }
    if (ok)
        ok = out.Commit();
    else
        out.Abort();
    return ok ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------------

namespace {

// The folder and the lower-cased bare name of a local path; false when the name is not a bare
// file name or the folder steps up with "..".
bool SplitLocal(const CString& localPath, CString& folder, CString& name)
{
    // "maps/AB.MAP" splits into "maps/" and "ab.map". Without a separator cut is -1, which leaves
    // the folder empty and takes the whole text as the name.
    const int cut = std::max(localPath.ReverseFind('\\'), localPath.ReverseFind('/'));
    folder = localPath.Left(cut + 1);
    name = localPath.Mid(cut + 1);
    if (name.IsEmpty() || !plat::IsPlainFileName(name))
        return false;
    int start = 0;
    const std::string& f = folder.str();
    // Runs one step past the end so that the last component is compared too. Only a component that
    // is exactly ".." is refused: "a/../b/" fails while "a..b/" passes.
    for (size_t i = 0; i <= f.size(); ++i) {
        if (i == f.size() || f[i] == '/' || f[i] == '\\') {
            if (f.compare(static_cast<size_t>(start), i - static_cast<size_t>(start), "..") == 0 &&
                i - static_cast<size_t>(start) == 2)
                return false;
            start = static_cast<int>(i) + 1;
        }
    }
    name.MakeLower();
    return true;
}

// The cheap tests come first, and the network is touched only while the state is negative. After
// one successful probe the state is 1, and later downloads go straight through.
bool Gate()
{
    if (RepoInternetState == 0 || (theSettings.Options2 & kOpt2DisableInternet)) {
        g_lastFailure = "internet access is switched off";
        return false;
    }
    if (!RepoAddressUsable(false)) {
        g_lastFailure = "no valid repository address is set";
        return false;
    }
    if (RepoInternetState < 0 && !ProbeRepository()) {
        // After a cancel the text already says so and must not be turned into a connection
        // problem.
        if (!g_cancelled)
            g_lastFailure = "no connection to the repository";
        return false;
    }
    return true;
}

// Only the remote name is percent-encoded; the local path is used as given.
BOOL FetchInto(const CString& remoteName, const CString& localPath)
{
    CRepoClient client;
    const CString remote = FormatString("%s/%s", kRepoBasePath, PercentEncode(remoteName).GetString());
    return client.Download(remote, localPath);
}

BOOL FetchPicture(const CString& mapName, const char* ext)
{
    // Only a plain name is fetched, into the MAP folder under that name.
    CString title = StoredBaseName(mapName);
    title.MakeLower();
    // Tested before Gate, which may go online and even ask the user a question, for nothing if
    // there is no name or folder.
    if (title.IsEmpty() || theSettings.GameFolder.IsEmpty())
        return FALSE;
    const CString mapFolder = WithTrailingSep(WithTrailingSep(theSettings.GameFolder) + "MAP");
    if (!Gate())
        return FALSE;
    const CString file = title + ext;
    // The MAP folder is not created on this path; Download returns FALSE if it does not exist.
    return FetchInto(file, mapFolder + file);
}

// Lets code that knows only the IRepoDownloads interface reach the functions below, without
// depending on this client.
class CRepoDownloads final : public IRepoDownloads {
public:
    int DownloadRepoText(const CString& localPath) override { return RepoDownloadText(localPath); }
    int DownloadMapJpg(const CString& name) override { return RepoDownloadMapJpg(name); }
    int DownloadRepoMap(const CString& localPath) override { return RepoDownloadMap(localPath); }
};

} // namespace

// Tries a small known request and records success as state 1. Any failure other than a cancel
// without an answer leads to the question, including an error status from a reachable server.
BOOL ProbeRepository()
{
    if (!RepoAddressUsable(false))
        return FALSE;
    {
        // The inner block ends the client's life before the question is shown.
        CRepoClient client;
        if (client.UrlExists(FormatString("%s/0.png", kRepoBasePath))) {
            RepoInternetState = 1;
            return TRUE;
        }
        // Cancelled by the user: no question about the connection.
        if (client.m_lastStatus == 0 && g_cancelled)
            return FALSE;
    }
    // Yes sets the state to 0, which Gate and DownloadMissing treat as switched off. No leaves it
    // as it was, so a negative state causes another probe next time.
    if (MsgYesNo(
            "\nIt looks like you have no internet connection\nWill you disable trying to access internet "
            "until you restart Tesselkit again ?\n"))
        RepoInternetState = 0;
    return FALSE;
}

// The local name, in lower case, is also the remote one: "maps/AB.PNG" requests "ab.png" and
// writes "maps/ab.png". The folder's own spelling is kept.
BOOL DownloadRepoFile(CString localPath)
{
    CString folder, name;
    if (!SplitLocal(localPath, folder, name) || !Gate())
        return FALSE;
    return FetchInto(name, folder + name);
}

BOOL RepoDownloadText(CString localPath)
{
    CString folder, name;
    if (!SplitLocal(localPath, folder, name) || !Gate())
        return FALSE;
    // The request always ends in .txt while the local file keeps its given extension, and it is
    // that extension CheckRepoBody goes by.
    return FetchInto(SplitPath(name, 1) + ".txt", folder + name);
}

BOOL RepoDownloadMap(CString localPath)
{
    CString folder, name;
    if (!SplitLocal(localPath, folder, name) || !Gate())
        return FALSE;
    // As with the texts, only the remote extension is fixed; the local name decides which content
    // check applies.
    return FetchInto(SplitPath(name, 1) + ".map", folder + name);
}

BOOL RepoDownloadMapJpg(CString mapName)
{
    return FetchPicture(mapName, ".jpg");
}

BOOL DownloadMapPng(CString mapName)
{
    return FetchPicture(mapName, ".png");
}

void InstallRepoClient()
{
    // Static, because the installed pointer is used long after this function returns. Calling it
    // again installs the same object.
    static CRepoDownloads downloads;
    InstallRepoDownloads(&downloads);
}
