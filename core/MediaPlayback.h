#pragma once
// Sounds and movies that the game files name: finding a sound from a bare name in the SOUND and
// SFX folders, turning the old raw sample files (.mel effects, .mus music) into .wav files, and handing what can be played to the installed player. The windows install a
// player on GStreamer; without one nothing plays and every call gives FALSE.
#include "platform/base/CString.h"
#include "platform/base/Geom.h"
#include "platform/base/WinTypes.h"

// What the windows provide: one sound at a time, and modal movies in a window.
class IMediaPlayer {
public:
    virtual ~IMediaPlayer() = default;
    // Stops the sound playing (if any), loads path (a program path) and plays it; with wait the
    // call returns when the sound has finished. FALSE when it cannot be loaded or played.
    virtual BOOL PlaySound(const CString& path, BOOL wait) = 0;
    // Stops the current sound.
    virtual void CloseSound() = 0;
    // Plays a movie modally in a child window of owner (an opaque window; nullptr: the main
    // window). TRUE when it ran (to its end or until the user stopped it).
    virtual BOOL PlayMovie(const CString& path, void* owner) = 0;
    // TRUE while a sound plays (a player that cannot tell says FALSE).
    virtual BOOL IsPlaying() const { return FALSE; }
};

// Installs the player (nullptr: none); returns the previous one.
IMediaPlayer* InstallMediaPlayer(IMediaPlayer* player);
IMediaPlayer* GetMediaPlayer();

// Plays a sound or movie by its extension (.avi, .mp3, .wav, .ogg, .smk, .mel, .mus); a name
// without extension is looked up as a sound first. FALSE for a missing file or another kind.
BOOL PlayMediaFile(CString path, BOOL wait);
// The sound file of a bare name: SOUND then SFX, .mp3 then .wav, the e-file folder before the
// game folder (the game folder skipped when it is the e-file folder). The first existing one;
// the last candidate when none exists; empty when the name itself is an existing file. The
// result is in small letters.
CString FindSoundOrSfxFile(CString name);

// type: "mpegvideo", "waveaudio" or empty (chosen by the extension); only a name here, the
// player tells the formats apart by their content.
BOOL PlayMci(CString path, CString type, BOOL wait);
BOOL PlayMp3(CString path, BOOL wait);
BOOL PlayWav(CString path, BOOL wait);
// The file itself, or the sound its name finds; an .mel or .mus is converted first into a .wav
// of its name in a scratch folder of this run (never beside it, where that name may be a sound
// of the game's own).
BOOL PlayMel(CString path, BOOL wait);
BOOL PlayMus(CString path, BOOL wait);
// An empty wavPath is the source with ".wav" for its extension. FALSE when the source is
// missing or too short, the .wav exists and overwrite is clear, or the .wav cannot be written
// (an older .wav is then left as it was).
BOOL ConvertMelToWav(CString melPath, CString wavPath, BOOL overwrite);
BOOL ConvertMusToWav(CString musPath, CString wavPath, BOOL overwrite);
void CloseMciSound();
// TRUE while the installed player plays a sound.
BOOL IsSoundPlaying();

// Movies: the path, or "<e-file folder>SMACK\<name>.avi", or the same in the game folder.
// owner: nullptr for the main window.
BOOL PlayAvi(CString path, void* owner);
// The movie's own lookup without playing: the first existing candidate, empty when none.
CString FindAviFile(CString path);

// The picture size an AVI file's main header gives; 0 x 0 when the file is no AVI or has none.
CSize ReadAviFrameSize(const CString& path);

// Where a movie's window goes in its owner's client area: its native size, each side cut to
// the client's less 64 pixels, centred.
CRect MovieWindowRect(const CRect& client, CSize native);

// The movie player's failure texts, shown as notices.
extern const char* const kMovieErrCreating; // "DShow error creating Filter"
extern const char* const kMovieErrBuilding; // "DShow error bulding graph"
extern const char* const kMovieErrPosition; // "DShow error setting window position"
extern const char* const kMovieErrRunning;  // "DShow error running file"
// How often Run is tried before "running file" is reported, and the pause between tries.
constexpr int kMovieRunTries = 3;
constexpr int kMovieRunRetryMs = 1000;
