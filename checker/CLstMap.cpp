/*
 * Resets the map-file list together with the picture list tied to it.
 */
#include "checker/CLstMap.h"

#include "checker/CLstShp.h"

// The constructor runs this too, so tying a picture list to a new map list empties it; null unties
// the old one without resetting it.
void CLstMap::Reset(CLstShp* pictures)
{
    m_entries.RemoveAll();
    m_missing = 0;
    m_pictures = pictures;
    if (pictures)
        pictures->Reset();
}
