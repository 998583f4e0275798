#include "core/MediaPlayback.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

const char* const kMovieErrCreating = "DShow error creating Filter";
const char* const kMovieErrBuilding = "DShow error bulding graph";
const char* const kMovieErrPosition = "DShow error setting window position";
const char* const kMovieErrRunning = "DShow error running file";

namespace {

IMediaPlayer* g_player = nullptr;

// The old sample files are 16-bit PCM at 22050 samples per second unless they say otherwise.
constexpr int32_t kDefaultRate = 22050;
constexpr size_t kMelHeaderSize = 24;
constexpr size_t kCopyBlock = 65535;

// The canonical 44-byte RIFF header of a PCM .wav file.
void PutU32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag)
{
    b.insert(b.end(), tag, tag + std::char_traits<char>::length(tag));
}

std::vector<uint8_t> WavHeader(uint32_t dataSize, uint16_t channels, uint32_t rate, uint16_t blockAlign)
{
    std::vector<uint8_t> h;
    h.reserve(44);
    PutTag(h, "RIFF");
    PutU32(h, dataSize + 36);
    PutTag(h, "WAVEfmt ");
    PutU32(h, 16);
    PutU16(h, 1); // PCM
    PutU16(h, channels);
    PutU32(h, rate);
    PutU32(h, rate * blockAlign); // bytes per second
    PutU16(h, blockAlign);
    PutU16(h, 16);
    PutTag(h, "data");
    PutU32(h, dataSize);
    return h;
}

CString DefaultWavPath(const CString& source, const CString& wavPath)
{
    return wavPath.IsEmpty() ? FormatString("%s.wav", SplitPath(source, 4).GetString()) : wavPath;
}

// Writes the header, then the source from offset skip on, in blocks, through a temporary file
// that replaces the target only when every byte went out.
BOOL WriteWav(const CString& source, const CString& wavPath, size_t skip, uint16_t channels, uint32_t rate,
              uint16_t blockAlign)
{
    FILE* in = plat::FOpen(source, "rb");
    if (!in)
        return FALSE;
    const int64_t length = plat::FileSize(source);
    if (length < static_cast<int64_t>(skip) || length - static_cast<int64_t>(skip) > 0xFFFFFFFFll - 36) {
        std::fclose(in);
        return FALSE;
    }
    const uint32_t dataSize = static_cast<uint32_t>(length - static_cast<int64_t>(skip));
    plat::CAtomicFile out;
    if (!out.Open(wavPath, "wb") || std::fseek(in, static_cast<long>(skip), SEEK_SET) != 0) {
        std::fclose(in);
        return FALSE;
    }
    const std::vector<uint8_t> header = WavHeader(dataSize, channels, rate, blockAlign);
    bool ok = std::fwrite(header.data(), 1, header.size(), out.fp()) == header.size();
    std::vector<uint8_t> block(kCopyBlock);
    uint32_t copied = 0;
    while (ok && copied < dataSize) {
        const size_t want = std::min<size_t>(kCopyBlock, dataSize - copied);
        const size_t got = std::fread(block.data(), 1, want, in);
        if (got == 0)
            break;
        ok = std::fwrite(block.data(), 1, got, out.fp()) == got;
        copied += static_cast<uint32_t>(got);
    }
    std::fclose(in);
    // A source that shrank while it was copied would leave a header that lies about the data.
    if (!ok || copied != dataSize)
        return FALSE;
    return out.Commit() ? TRUE : FALSE;
}

bool SameFolder(const CString& a, const CString& b)
{
    return WithTrailingSep(a).CompareNoCase(WithTrailingSep(b)) == 0;
}

// The sound kinds the player takes.
bool IsPlayableSound(const CString& ext)
{
    return ext == ".mp3" || ext == ".wav" || ext == ".ogg";
}

} // namespace

IMediaPlayer* InstallMediaPlayer(IMediaPlayer* player)
{
    return std::exchange(g_player, player);
}

IMediaPlayer* GetMediaPlayer()
{
    return g_player;
}

CString FindSoundOrSfxFile(CString name)
{
    if (name.IsEmpty() || FileExists(name))
        return CString();
    const CSet& s = theSettings;
    const CString efile = WithTrailingSep(s.EFileFolder);
    const CString game = WithTrailingSep(s.GameFolder);
    const bool oneFolder = SameFolder(efile, game);
    CString last;
    for (const char* ext : {".mp3", ".wav"})
        for (const CString* folder : {&efile, &game}) {
            if (folder == &game && oneFolder)
                continue;
            for (const char* sub : {"SOUND", "SFX"}) {
                // The name is taken as given: "x.old" is looked for as "x.old.mp3".
                last = FormatString("%s%s%c%s%s", folder->GetString(), sub, kPathSep, name.GetString(), ext);
                if (FileExists(last))
                    return last.MakeLower();
            }
        }
    return last.MakeLower();
}

BOOL PlayMediaFile(CString path, BOOL wait)
{
    if (path.IsEmpty())
        return FALSE;
    path.MakeLower();
    if (SplitPath(path, 2).IsEmpty())
        path = FindSoundOrSfxFile(path);
    if (path.IsEmpty() || !FileExists(path))
        return FALSE;
    const CString ext = GetExtLower(path);
    if (ext == ".avi")
        return PlayAvi(path, nullptr);
    if (ext == ".mp3")
        return PlayMp3(path, wait);
    if (ext == ".wav")
        return PlayWav(path, wait);
    if (ext == ".ogg")
        return PlayMci(path, CString(), wait);
    if (ext == ".smk") {
        // The game's own movie format: only the desktop may know a player for it.
        plat::UiHost().ShellOpen(path);
        return TRUE;
    }
    if (ext == ".mel")
        return PlayMel(path, wait);
    if (ext == ".mus")
        return PlayMus(path, wait);
    return FALSE;
}

BOOL PlayMci(CString path, CString type, BOOL wait)
{
    if (path.IsEmpty() || !FileExists(path))
        return FALSE;
    if (type.IsEmpty())
        type = GetExtLower(path) == ".mp3" ? "mpegvideo" : "waveaudio";
    return g_player ? g_player->PlaySound(path, wait) : FALSE;
}

BOOL PlayMp3(CString path, BOOL wait)
{
    return PlayMci(path, "mpegvideo", wait);
}

BOOL PlayWav(CString path, BOOL wait)
{
    return PlayMci(path, "waveaudio", wait);
}

namespace {

// The folder the sound previews are written to: one of this run's own in the system's
// temporary folder, made on first use (private to the user) and removed when the program ends.
// A preview is never written beside the sample file: "<name>.wav" there may be the game's own
// sound, or the user's.
class CPreviewFolder {
public:
    ~CPreviewFolder()
    {
        if (!m_os.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_os, ec);
        }
    }
    CString Get()
    {
        if (m_os.empty()) {
            std::error_code ec;
            const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
            if (ec)
                return CString();
            std::string pattern = (temp / "tesselkit-sound-XXXXXX").string();
            if (!mkdtemp(pattern.data()))
                return CString();
            m_os = pattern;
        }
        return plat::FromOsPath(m_os) + kPathSep;
    }

private:
    std::string m_os;
};

CPreviewFolder g_previewFolder;

BOOL PlayConverted(const CString& path, BOOL wait, BOOL (*convert)(CString, CString, BOOL))
{
    const CString file = FileExists(path) ? path : FindSoundOrSfxFile(path);
    if (IsPlayableSound(GetExtLower(file)) && FileExists(file))
        return PlayMci(file, CString(), wait);
    if (!FileExists(path))
        return FALSE;
    const CString folder = g_previewFolder.Get();
    if (folder.IsEmpty())
        return FALSE;
    const CString wav = folder + SplitPath(path, 1) + ".wav";
    if (!convert(path, wav, TRUE))
        return FALSE;
    return PlayWav(wav, wait);
}

} // namespace

BOOL PlayMel(CString path, BOOL wait)
{
    return PlayConverted(path, wait, &ConvertMelToWav);
}

BOOL PlayMus(CString path, BOOL wait)
{
    return PlayConverted(path, wait, &ConvertMusToWav);
}

BOOL ConvertMelToWav(CString melPath, CString wavPath, BOOL overwrite)
{
    wavPath = DefaultWavPath(melPath, wavPath);
    if (!FileExists(melPath) || (!overwrite && FileExists(wavPath)))
        return FALSE;
    std::vector<uint8_t> header(kMelHeaderSize);
    FILE* in = plat::FOpen(melPath, "rb");
    if (!in)
        return FALSE;
    const bool whole = std::fread(header.data(), 1, header.size(), in) == header.size();
    std::fclose(in);
    if (!whole)
        return FALSE;
    int32_t rate =
        static_cast<int32_t>(static_cast<uint32_t>(header[4]) | static_cast<uint32_t>(header[5]) << 8 |
                             static_cast<uint32_t>(header[6]) << 16 | static_cast<uint32_t>(header[7]) << 24);
    if (rate <= 0)
        rate = kDefaultRate;
    return WriteWav(melPath, wavPath, kMelHeaderSize, 1, static_cast<uint32_t>(rate), 2);
}

BOOL ConvertMusToWav(CString musPath, CString wavPath, BOOL overwrite)
{
    wavPath = DefaultWavPath(musPath, wavPath);
    if (!FileExists(musPath) || (!overwrite && FileExists(wavPath)))
        return FALSE;
    CString upper = musPath;
    upper.MakeUpper();
    // The two title tunes are stereo; the header then says so, and bytes per second follow
    // from the block align as the format asks.
    const bool stereo = upper.Find("PLAY1.MUS") >= 0 || upper.Find("PLAY2.MUS") >= 0;
    return WriteWav(musPath, wavPath, 0, stereo ? 2 : 1, kDefaultRate, stereo ? 4 : 2);
}

void CloseMciSound()
{
    if (g_player)
        g_player->CloseSound();
}

BOOL IsSoundPlaying()
{
    return g_player ? g_player->IsPlaying() : FALSE;
}

CString FindAviFile(CString path)
{
    if (path.IsEmpty())
        return CString();
    if (FileExists(path))
        return path;
    const CString name = SplitPath(path, 1);
    for (const CString* folder : {&theSettings.EFileFolder, &theSettings.GameFolder}) {
        CString candidate =
            FormatString("%sSMACK%c%s.avi", WithTrailingSep(*folder).GetString(), kPathSep, name.GetString());
        if (FileExists(candidate))
            return candidate;
    }
    return CString();
}

BOOL PlayAvi(CString path, void* owner)
{
    const CString file = FindAviFile(path);
    if (file.IsEmpty())
        return FALSE;
    return g_player ? g_player->PlayMovie(file, owner) : FALSE;
}

CRect MovieWindowRect(const CRect& client, CSize native)
{
    const int availW = client.Width();
    const int availH = client.Height();
    const int w = std::max(0, std::min(native.cx, availW - 64));
    const int h = std::max(0, std::min(native.cy, availH - 64));
    const int left = client.left + (availW - w) / 2;
    const int top = client.top + (availH - h) / 2;
    return CRect(left, top, left + w, top + h);
}

CSize ReadAviFrameSize(const CString& path)
{
    // "RIFF" size "AVI " then "LIST" size "hdrl" and the main header "avih": its width and
    // height sit 32 and 36 bytes into its data. Only the start of the file is read.
    std::vector<uint8_t> head(4096);
    FILE* f = plat::FOpen(path, "rb");
    if (!f)
        return CSize();
    head.resize(std::fread(head.data(), 1, head.size(), f));
    std::fclose(f);
    const auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(head[at]) | static_cast<uint32_t>(head[at + 1]) << 8 |
               static_cast<uint32_t>(head[at + 2]) << 16 | static_cast<uint32_t>(head[at + 3]) << 24;
    };
    const auto tag = [&](size_t at, const char* t) { return std::memcmp(&head[at], t, 4) == 0; };
    if (head.size() < 12 || !tag(0, "RIFF") || !tag(8, "AVI "))
        return CSize();
    for (size_t at = 12; at + 8 <= head.size();) {
        if (tag(at, "LIST")) {
            at += 12; // into the list: its chunks follow its type
            continue;
        }
        const uint32_t size = u32(at + 4);
        if (tag(at, "avih")) {
            if (size < 40 || at + 8 + 40 > head.size())
                return CSize();
            const uint32_t w = u32(at + 8 + 32);
            const uint32_t h = u32(at + 8 + 36);
            if (w == 0 || h == 0 || w > 32768 || h > 32768)
                return CSize();
            return CSize(static_cast<int>(w), static_cast<int>(h));
        }
        at += 8 + size + (size & 1);
    }
    return CSize();
}
