#pragma once
// The map-file list: the older game's map files that checked scenarios use, keyed by map file
// name, with the picture each one names. The file checker view keeps its own list of map files
// in the same entries.
#include "checker/OrderedMap.h"
#include "platform/base/CString.h"

#include <cstdint>

class CLstShp;

struct MAP_Node {
    MAP_Node() { Reset(); }
    // The map number text is kept: it is the key the missing-maps check reads.
    void Reset()
    {
        uses = 0;
        status = 0;
        picturePresent = 0;
        mapNumber = 65535;
        picturePath.Empty();
        mapFile.Empty();
    }

    CString mapFile;       // map file name (the view keeps it with its extension)
    CString picturePath;   // path of the map's picture
    CString mapNumberText; // picture number or picture name as text
    uint16_t mapNumber = 65535;
    uint16_t status = 0;
    int picturePresent = 0;
    uint16_t uses = 0;
};

class CLstMap {
public:
    explicit CLstMap(CLstShp* pictures = nullptr) { Reset(pictures); }
    virtual ~CLstMap() = default;

    // Empties the entries and the missing count; a picture list given is kept and reset.
    void Reset(CLstShp* pictures);
    bool Lookup(const CString& key, MAP_Node& node) const { return m_entries.Lookup(key, node); }
    void SetAt(const CString& key, const MAP_Node& node) { m_entries.SetAt(key, node); }
    int GetCount() const { return m_entries.GetCount(); }

    CLstShp* m_pictures = nullptr;
    int m_missing = 0; // map files not found
    MAP_Node m_current;
    COrderedMap<MAP_Node> m_entries;
};
