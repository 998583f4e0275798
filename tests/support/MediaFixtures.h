#pragma once
// Small media files built in code: raw 16-bit samples for the old sound files, and an
// uncompressed AVI movie of a given size and length.
#include <string>

namespace tktest {

// milliseconds of a quiet 440 Hz tone, 16-bit mono samples at 22050 per second (a .mus body).
std::string MusSamples(int milliseconds);
// An AVI of frames uncompressed 24-bit pictures, each shown for frameMs milliseconds.
std::string MakeAvi(int width, int height, int frames, int frameMs);

} // namespace tktest
