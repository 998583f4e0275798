#pragma once
// Icon description files: each icon of the libraries gets a free description and five
// classification texts (colour, type, country, chassis, style or family), so that a designer
// can look for a picture by what it shows. Also the usage count of an icon (how many equipment
// entries name it) and two helpers of the icon-library builder.
//
// Two forms of file, chosen by the extension:
//   .csv   ICON;Description;Color;Type;Country;Chassis;Style   separators ';' '|' tab, and ':'
//          after the name only; comment lines start with '#', '*', '/' or '!'
//   other  ICON : Description ; Color ...   the name ends at ':' '=' ';' '>' blank or tab, the
//          texts at ':' '=' ';' or '>'; comment lines start with * ; ' # + > / ! or ~
// Lines shorter than 2 characters are comments in both. The first description of a name wins.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdio>
#include <map>
#include <set>

// The description of one icon.
struct SIconCSV {
    SIconCSV() { Clear(); }
    void Clear();

    int count;        // usage count; 0 as read
    char mark;        // 'E' for an icon of the main icon library, ' ' otherwise
    CString texts[6]; // Description, Color, Type, Country, Chassis, Style / Family
};

// Upper-case icon names without folder and extension -> descriptions.
using IconDescMap = std::map<CString, SIconCSV>;

constexpr int kIconTextCount = 6;
// The header line of every description file the program writes.
extern const char kIconCsvHeader[];

// One line of a description file: FALSE for a comment or an empty name; else the name (upper
// case, no folder, no extension) and the six texts.
BOOL ParseIconDescriptionLine(const CString& line, BOOL csvForm, CString& name, SIconCSV& rec);

// Adds the icons of one file (asking for it when it does not exist); the map's count after,
// 0 when nothing was read.
int ReadIconDescriptionFile(CString path, IconDescMap* map);
// Empties the map and fills it from the description files of the loaded icon libraries: the
// main library's own file first, so that its descriptions win; the number described.
int LoadIconDescriptions(IconDescMap* map);

// The usage count of every icon named by the loaded equipment file, names normalised through
// the icon library (and its keep list); the number of names, 0 without an equipment file.
int CountIconUses(std::map<CString, int>* counts);
// The same walk, each normalised name once.
int CollectUsedIconNames(std::set<CString>* names);

// Copies count bytes from source to target in blocks of at most 24,480 bytes; the byte count
// of the last write (0 when nothing was copied or a read fell short).
int CopyFileBlock(FILE* source, FILE* target, unsigned count);
// Sort order of archive directory names: case-insensitive, the first 13 characters.
int CompareDatNames(const char* a, const char* b);
