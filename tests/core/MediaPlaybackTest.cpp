// Sounds and movies: the dispatch onto the installed player, the .wav files written for the old
// sample files, and the look-ups of sounds and movies from bare names.
#include "core/MediaPlayback.h"
#include "core/CSet.h"
#include "core/Paths.h"
#include "platform/base/FileSys.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct PlayCall {
    std::string what; // "sound", "close", "movie"
    std::string path;
    BOOL wait = FALSE;
};

class RecordingPlayer : public IMediaPlayer {
public:
    BOOL PlaySound(const CString& path, BOOL wait) override
    {
        calls.push_back({"sound", path.GetString(), wait});
        return result;
    }
    void CloseSound() override { calls.push_back({"close", "", FALSE}); }
    BOOL PlayMovie(const CString& path, void* owner) override
    {
        calls.push_back({"movie", path.GetString(), FALSE});
        return result;
    }
    std::vector<PlayCall> calls;
    BOOL result = TRUE;
};

uint32_t U32At(const std::string& b, size_t at)
{
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16At(const std::string& b, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = theSettings;
        theSettings.GameFolder = dir.Path() + "/game/";
        theSettings.EFileFolder = dir.Path() + "/game/mod/";
        plat::CreateFolderTree(theSettings.EFileFolder);
        previous = InstallMediaPlayer(&player);
    }
    void TearDown() override
    {
        InstallMediaPlayer(previous);
        theSettings = saved;
    }
    CString Path(const char* rel) const { return dir / rel; }

    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;
    RecordingPlayer player;
    IMediaPlayer* previous = nullptr;
    CSet saved;
};

TEST_F(MediaTest, EachKindGoesToItsCallAndMissingFilesPlayNothing)
{
    for (const char* name : {"a.mp3", "b.wav", "c.ogg", "d.avi", "e.smk", "f.mel", "g.mus", "h.txt"})
        dir.Write(name, std::string(64, '\1'));
    dir.Write("g.wav", "the game's own sound");
    struct Case {
        const char* file;
        BOOL wait;
        const char* call; // nullptr: nothing reaches the player
        const char* played;
        BOOL result;
    };
    const Case cases[] = {
        {"a.mp3", TRUE, "sound", "a.mp3", TRUE},   {"b.wav", FALSE, "sound", "b.wav", TRUE},
        {"c.ogg", TRUE, "sound", "c.ogg", TRUE},   {"d.avi", FALSE, "movie", "d.avi", TRUE},
        {"f.mel", TRUE, "sound", "f.wav", TRUE},   {"g.mus", FALSE, "sound", "g.wav", TRUE},
        {"h.txt", TRUE, nullptr, "", FALSE},       {"missing.mp3", TRUE, nullptr, "", FALSE},
        {"missing.avi", TRUE, nullptr, "", FALSE}, {"", TRUE, nullptr, "", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        player.calls.clear();
        const CString path = *c.file ? Path(c.file) : CString();
        EXPECT_EQ(PlayMediaFile(path, c.wait), c.result);
        if (!c.call) {
            EXPECT_TRUE(player.calls.empty());
            continue;
        }
        ASSERT_EQ(player.calls.size(), 1u);
        EXPECT_EQ(player.calls[0].what, c.call);
        const std::string ext = GetExtLower(c.file).GetString();
        if (ext == ".mel" || ext == ".mus") {
            // An old sample file is played from a .wav of its name in a scratch folder.
            const std::string played = player.calls[0].path;
            EXPECT_EQ(played.substr(played.rfind('/') + 1), c.played);
            EXPECT_NE(played.rfind(dir.Path().GetString(), 0), 0u) << played;
            EXPECT_EQ(tktest::ReadFileBytes(played.c_str()).size(), 44u + (ext == ".mel" ? 40u : 64u));
        } else {
            // The path reaches the player in small letters; the file layer finds it all the same.
            CString played = Path(c.played);
            EXPECT_EQ(player.calls[0].path, std::string(played.MakeLower().GetString()));
        }
        if (std::string(c.call) == "sound") {
            EXPECT_EQ(player.calls[0].wait, c.wait);
        }
    }
    // Nothing was written beside them: a .wav of that name there is left as it was.
    EXPECT_FALSE(plat::FileExists(Path("f.wav")));
    EXPECT_EQ(dir.Read("g.wav"), "the game's own sound");
    // A Smacker movie goes to the desktop and counts as played.
    player.calls.clear();
    EXPECT_TRUE(PlayMediaFile(Path("e.smk"), FALSE));
    EXPECT_TRUE(player.calls.empty());
    ASSERT_EQ(ui.opened.size(), 1u);
    EXPECT_EQ(ui.opened[0], Path("e.smk").MakeLower());
    // The player's refusal is the result.
    player.result = FALSE;
    EXPECT_FALSE(PlayMediaFile(Path("a.mp3"), FALSE));
    // CloseMciSound stops the player's sound; without a player nothing plays.
    player.calls.clear();
    CloseMciSound();
    ASSERT_EQ(player.calls.size(), 1u);
    EXPECT_EQ(player.calls[0].what, "close");
    InstallMediaPlayer(nullptr);
    EXPECT_FALSE(PlayMediaFile(Path("a.mp3"), FALSE));
    InstallMediaPlayer(&player);
}

TEST_F(MediaTest, ABareNameIsPlayedAsTheSoundItFinds)
{
    dir.Write("game/SFX/boom.wav", "RIFF");
    EXPECT_TRUE(PlayMediaFile("Boom", TRUE));
    ASSERT_EQ(player.calls.size(), 1u);
    EXPECT_EQ(player.calls[0].what, "sound");
    EXPECT_TRUE(player.calls[0].wait);
    // Found case-insensitively, reported in small letters.
    CString expected = Path("game/sfx/boom.wav");
    EXPECT_EQ(player.calls[0].path, std::string(expected.MakeLower().GetString()));
    // PlayMel of a missing .mel plays the .wav its name finds ("boom.mel" is looked for as
    // "boom.mel.wav").
    dir.Write("game/SOUND/boom.mel.wav", "RIFF");
    player.calls.clear();
    EXPECT_TRUE(PlayMel("boom.mel", FALSE));
    ASSERT_EQ(player.calls.size(), 1u);
    EXPECT_NE(player.calls[0].path.find("boom.mel.wav"), std::string::npos);
}

TEST_F(MediaTest, SoundLookupOrderAndTheOneFolderCase)
{
    dir.Write("game/SFX/x.wav", "RIFF");
    CString found = FindSoundOrSfxFile("x");
    CString expected = Path("game/SFX/x.wav");
    EXPECT_EQ(found, expected.MakeLower()) << "candidate 8";
    // Candidates before it win, in their order.
    dir.Write("game/mod/SFX/x.wav", "RIFF");
    EXPECT_EQ(FindSoundOrSfxFile("x"), Path("game/mod/SFX/x.wav").MakeLower()) << "candidate 6";
    dir.Write("game/SOUND/x.mp3", "ID3");
    EXPECT_EQ(FindSoundOrSfxFile("x"), Path("game/SOUND/x.mp3").MakeLower()) << "candidate 3";
    dir.Write("game/mod/SOUND/x.mp3", "ID3");
    EXPECT_EQ(FindSoundOrSfxFile("x"), Path("game/mod/SOUND/x.mp3").MakeLower()) << "candidate 1";

    // One folder for both: the game folder's SFX .wav is the sixth candidate, and the last
    // candidate tried (the e-file folder's SFX .wav) is the answer when nothing exists.
    theSettings.EFileFolder = theSettings.GameFolder;
    dir.Write("game/SFX/y.wav", "RIFF");
    EXPECT_EQ(FindSoundOrSfxFile("y"), Path("game/SFX/y.wav").MakeLower());
    EXPECT_EQ(FindSoundOrSfxFile("none"), Path("game/SFX/none.wav").MakeLower());
    // A name that is an existing file itself finds nothing.
    EXPECT_EQ(FindSoundOrSfxFile(Path("game/SFX/y.wav")), CString());
}

TEST_F(MediaTest, MusAndMelFilesBecomeCanonicalWavFiles)
{
    // 1,000 bytes of music: a 44-byte header, RIFF size 1,036, mono 22050 Hz.
    std::string samples;
    for (int i = 0; i < 1000; ++i)
        samples.push_back(static_cast<char>(i * 7));
    dir.Write("music.mus", samples);
    ASSERT_TRUE(ConvertMusToWav(Path("music.mus"), CString(), FALSE));
    std::string wav = dir.Read("music.wav");
    ASSERT_EQ(wav.size(), 1044u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(U32At(wav, 4), 1036u);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32At(wav, 16), 16u);
    EXPECT_EQ(U16At(wav, 20), 1u);
    EXPECT_EQ(U16At(wav, 22), 1u);
    EXPECT_EQ(U32At(wav, 24), 22050u);
    EXPECT_EQ(U32At(wav, 28), 44100u);
    EXPECT_EQ(U16At(wav, 32), 2u);
    EXPECT_EQ(U16At(wav, 34), 16u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(U32At(wav, 40), 1000u);
    EXPECT_EQ(wav.substr(44), samples);
    // Without overwrite an existing .wav stays; with it, it is written again.
    dir.Write("music.wav", "old");
    EXPECT_FALSE(ConvertMusToWav(Path("music.mus"), CString(), FALSE));
    EXPECT_EQ(dir.Read("music.wav"), "old");
    EXPECT_TRUE(ConvertMusToWav(Path("music.mus"), CString(), TRUE));
    EXPECT_EQ(dir.Read("music.wav").size(), 1044u);

    // The title tunes are stereo: 2 channels, block align 4, 22050 x 4 bytes per second.
    dir.Write("PLAY1.MUS", samples);
    ASSERT_TRUE(ConvertMusToWav(Path("PLAY1.MUS"), Path("title.wav"), FALSE));
    wav = dir.Read("title.wav");
    EXPECT_EQ(U16At(wav, 22), 2u);
    EXPECT_EQ(U32At(wav, 24), 22050u);
    EXPECT_EQ(U32At(wav, 28), 88200u);
    EXPECT_EQ(U16At(wav, 32), 4u);

    // A .mel: 24-byte header whose offset 4 is the rate; 0 or less means 22050.
    struct MelCase {
        int32_t rate;
        uint32_t samplesPerSecond;
        uint32_t bytesPerSecond;
    };
    for (const MelCase& c :
         {MelCase{11025, 11025, 22050}, MelCase{0, 22050, 44100}, MelCase{-5, 22050, 44100}}) {
        SCOPED_TRACE(c.rate);
        std::string mel(24, '\0');
        for (int i = 0; i < 4; ++i)
            mel[4 + i] = static_cast<char>(static_cast<uint32_t>(c.rate) >> (8 * i));
        mel += samples.substr(0, 300);
        dir.Write("fx.mel", mel);
        ASSERT_TRUE(ConvertMelToWav(Path("fx.mel"), CString(), TRUE));
        wav = dir.Read("fx.wav");
        ASSERT_EQ(wav.size(), 344u);
        EXPECT_EQ(U32At(wav, 4), 336u);
        EXPECT_EQ(U16At(wav, 22), 1u);
        EXPECT_EQ(U32At(wav, 24), c.samplesPerSecond);
        EXPECT_EQ(U32At(wav, 28), c.bytesPerSecond);
        EXPECT_EQ(U32At(wav, 40), 300u);
        EXPECT_EQ(wav.substr(44), samples.substr(0, 300));
    }
    // Missing sources and a .mel shorter than its header write nothing.
    EXPECT_FALSE(ConvertMelToWav(Path("none.mel"), CString(), TRUE));
    dir.Write("short.mel", std::string(10, '\0'));
    EXPECT_FALSE(ConvertMelToWav(Path("short.mel"), CString(), TRUE));
    EXPECT_FALSE(plat::FileExists(Path("short.wav")));
}

TEST_F(MediaTest, MovieLookupAndPlacement)
{
    dir.Write("game/SMACK/intro.avi", "RIFF");
    // A bare name found only in the game folder's SMACK folder plays from there.
    EXPECT_TRUE(PlayAvi("intro", nullptr));
    ASSERT_EQ(player.calls.size(), 1u);
    EXPECT_EQ(player.calls[0].what, "movie");
    EXPECT_EQ(player.calls[0].path, std::string(Path("game/SMACK/intro.avi").GetString()));
    // The e-file folder's copy comes first; a full path that exists is taken as it is.
    dir.Write("game/mod/SMACK/intro.avi", "RIFF");
    EXPECT_EQ(FindAviFile("C:\\old\\intro.avi"), Path("game/mod/SMACK/intro.avi"));
    EXPECT_EQ(FindAviFile(Path("game/SMACK/intro.avi")), Path("game/SMACK/intro.avi"));
    player.calls.clear();
    EXPECT_FALSE(PlayAvi("nothing", nullptr));
    EXPECT_FALSE(PlayAvi("", nullptr));
    EXPECT_TRUE(player.calls.empty());

    // The movie's own size comes from its header.
    dir.Write("m.avi", tktest::MakeAvi(400, 300, 1, 100));
    const CSize own = ReadAviFrameSize(Path("m.avi"));
    EXPECT_EQ(own, CSize(400, 300));
    EXPECT_EQ(ReadAviFrameSize(Path("game/SMACK/intro.avi")), CSize()) << "a file that is no AVI";
    EXPECT_EQ(ReadAviFrameSize(Path("none.avi")), CSize());

    struct Case {
        CRect client;
        CSize native;
        CRect expected;
    };
    const Case cases[] = {
        // Fits: native size, centred.
        {CRect(0, 0, 800, 600), CSize(320, 240), CRect(240, 180, 560, 420)},
        // Too large: each side cut to the client's less 64, centred (a 32-pixel margin).
        {CRect(0, 0, 400, 300), CSize(640, 480), CRect(32, 32, 368, 268)},
        // One side cut only; a client that does not start at 0.
        {CRect(10, 20, 410, 620), CSize(500, 100), CRect(42, 270, 378, 370)},
        // No video size: an empty window in the middle.
        {CRect(0, 0, 100, 100), CSize(0, 0), CRect(50, 50, 50, 50)},
    };
    for (const Case& c : cases) {
        const CRect r = MovieWindowRect(c.client, c.native);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

} // namespace
