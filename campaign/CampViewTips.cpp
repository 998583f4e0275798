/*
 * Keeps the campaign view's tips in one constant table and answers two questions from it: which
 * text belongs to an id, and which ids have a text. The lookup is a binary search, so it depends
 * on the table staying in ascending id order; the id listing walks the same table from front to
 * back. A new tip is therefore one new row at its sorted place, and both functions pick it up.
 * Nothing here changes after start-up, so calls need no set-up and can come in any order.
 */
#include "campaign/CampViewTips.h"

#include <algorithm>
#include <iterator>

namespace {

// One row of the table. Each id should appear once: of two rows with the same id the search would
// return the first, the second text would never be shown, and the id listing would give that id
// twice.
struct Tip {
    // The sort key. It needs more than a signed 16-bit number: the last row's 32882 would wrap to
    // -32654 in a short, sorting before every other row and breaking the search.
    int id;
    // Points at a string literal, so the text lives as long as the program and is neither copied
    // nor freed. It must not be null in a row, since a null result means "no tip". Some texts
    // carry their own "\r\n" and are handed out with it unchanged.
    const char* text;
};

// Sorted by id.
const Tip kTips[] = {
    {1061, "Campaign name as it appears in game"},
    {1356, "Global AI to use in this campaign (will override any AI version set in scenarios) \r\n Select '0 "
           "Default' to play with the default version set in game executable"},
    {1375, "movie file for this type of result (optional)"},
    {1376, "DblClick to edit scenario file"},
    {1377, "music file for this type of result (optional)"},
    {1378, "text file to show for this result (optional)"},
    {1379, "movie file after text file (optional)"},
    {1380, "movie file for this type of result (optional)"},
    {1381, "music file for this type of result (optional)"},
    {1382, "text file to show for this result (optional)"},
    {1383, "movie file after text file (optional)"},
    {1384, "movie file for this type of result (optional)"},
    {1385, "music file for this type of result (optional)"},
    {1386, "text file to show for this result (optional)"},
    {1387, "movie file after text file (optional)"},
    {1388, "movie file for this type of result (optional)"},
    {1389, "music file for this type of result (optional)"},
    {1390, "text file to show for this result (optional)"},
    {1391, "movie file after text file (optional)"},
    {1392, "Movie file when winning (optional)."},
    {1393, "Movie file when lossing (optional)."},
    {1394, "Description for campaign file. (REQUIRED)"},
    {1395, "intro movie file for this scenario (optional)"},
    {1396, "intro music file for this scenario (optional)"},
    {1397, "Scenario brief text file (recomended, but not required)"},
    {1398, "Scenario file (REQUIRED)"},
    {1425, "Prestige awarded for this type of result on the next scen"},
    {1426, "After BV goto this scen (254 win cam, 255 lose cam)"},
    {1427, "Alternative scen to play (not sure if it works)"},
    {1428, "scen to check if has already played (not sure if it works)"},
    {1429, "Prestige awarded for this type of result on the next scen"},
    {1430, "After V goto this scen (254 win cam, 255 lose cam)"},
    {1431, "Alternative scen to play (not sure if it works)"},
    {1432, "scen to check if has already played (not sure if it works)"},
    {1433, "Prestige awarded for this type of result on the next scen"},
    {1434, "After TV goto this scen (254 win cam, 255 lose cam)"},
    {1435, "Alternative scen to play (not sure if it works)"},
    {1436, "scen to check if has already played (not sure if it works)"},
    {1437, "Prestige awarded for this type of result on the next scen"},
    {1438, "If you are defeated then goto this scen (254 win cam, 255 lose cam)"},
    {1439, "Alternative scen to play (not sure if it works)"},
    {1440, "scen to check if has already played (not sure if it works)"},
    {1441, "Start Campaign Prestige for human player (0..65000)"},
    {1442, "Start prestige given to human player in this scenario\r\nIt's only meaningful if this is the "
           "first scenario and it is set as Pg2 Mode"},
    {1443, "Cap of Prestigee the AI can carry to next scenario\r\n0 = no cap, thus AI can carry all "
           "remaining prestige to next scenario"},
    {1444, "When not zero, the award prestige (according scenario result) is limited to the difference "
           "between this Cap andthe sum of current army cost plus the prestige carried from previous "
           "scenario.To disable cap. don't set to zero, use check-box instead"},
    {1445, "AI Prestige bonus for this scenario (in addition to scenario prestige turn)"},
    {1449, "Select text file"},
    {1450, "Select movie file (optional AVI file)"},
    {1451, "Select movie file (optional AVI file)"},
    {1452, "Edit file"},
    {1453, "Edit file"},
    {1454, "Select movie file (optional AVI file)"},
    {1455, "Select Scenario file"},
    {1456, "Select text file"},
    {1457, "Select music file (optional MP3 file)"},
    {1458, "Edit file"},
    {1459, "Select movie file (optional AVI file)"},
    {1460, "Select text file"},
    {1461, "Select music file (optional MP3 file)"},
    {1462, "Select movie file (optional AVI file)"},
    {1463, "Edit file"},
    {1464, "Select movie file (optional AVI file)"},
    {1465, "Select text file"},
    {1466, "Select music file (optional MP3 file)"},
    {1467, "Select movie file (optional AVI file)"},
    {1468, "Edit file"},
    {1469, "Select movie file (optional AVI file)"},
    {1470, "Select text file"},
    {1471, "Select music file (optional MP3 file)"},
    {1472, "Select movie file (optional AVI file)"},
    {1473, "Edit file"},
    {1474, "Select movie file (optional AVI file)"},
    {1475, "Select text file"},
    {1476, "Select music file (optional MP3 file)"},
    {1477, "Select movie file (optional AVI file)"},
    {1479, "Test  defined MUS file"},
    {1480, "Test  defined MUS file"},
    {1481, "Test  defined MUS file"},
    {1482, "Test  defined MUS file"},
    {1483, "Test  defined MUS file"},
    {1484, "Campaign Brief"},
    {1579, "Flag to show for this campaign"},
    {1882, "Click to test (show) video"},
    {1883, "Click to test (show) video"},
    {1884, "Click to test (show) video"},
    {1885, "Click to test (show) video"},
    {1886, "Click to test (show) video"},
    {1887, "Click to test (show) video"},
    {1888, "Click to test (show) video"},
    {2070, "Player cannot purchase new units"},
    {2313, "Core units will be lost and a new set will be created, eventually"},
    {2388, "This scenario won't compute for score (choice scenario or so)"},
    {2396, "Click to test (show) video"},
    {2397, "Click to test (show) video"},
    {2398, "Click to test (show) video"},
    {2399, "Click to test (show) video"},
    {2400, "Units keep current strenght (won't refit to base strenght) at start of this scenario"},
    {2401, "Units cannot upgrade at start of this scenario"},
    {2402, "Units placed in SH can Upgrade or overstrenght after initial HQ too"},
    {2470, "If true, Player Prestige Awarded Cap is not used, otherwise cap is meaningful,\r\n even if the "
           "cap is zero!"},
    {2498, "Core units carried from previous scenario, will set its face to this value"},
    {2506, "Player cannot sell any proto received in this scenario"},
    {2507, "Units won't resupply automatically at start of this scenario"},
    {2598, "Add a choice ( .xsch) scenario"},
    {2845, "If you set this, all core units carried from previous scenario will change their country to be "
           "same than the first's player country defined in this scenario"},
    {32861, "Append at the end without linking to any"},
    {32863, "Insert before selected and link as the previous"},
    {32865, "moves Up this scen. Flow is adjusted"},
    {32866, "moves Down this scen. Flow is adjusted"},
    {32882, "Delete selected scen and resolves links as better as possible"},
};

} // namespace

// Gives back the table's own pointer, which the caller may keep but must not free or write
// through. An unknown id is an ordinary case and gives null, so the result has to be tested before
// it is used as a string.
const char* CampViewToolTip(int id)
{
    // Finds the first row whose id is not below the wanted one. The comparison takes the row first
    // and the plain number second because that is the order in which lower_bound passes them. A
    // row added out of order raises no error; it can just make its own tip or others impossible to
    // find.
    const auto it = std::lower_bound(std::begin(kTips), std::end(kTips), id,
                                     [](const Tip& t, int key) { return t.id < key; });
    // The search stops at a neighbour when the id has no row, so the id is compared again: 1478
    // stops at the row for 1479 and gives null, not that row's text. Above 32882 it stops at the
    // end, which must be ruled out before the row is read.
    return it != std::end(kTips) && it->id == id ? it->text : nullptr;
}

// Builds a new list on each call, which the caller owns and may change without touching the table.
// With the table sorted, each id in it gets a text from CampViewToolTip.
std::vector<int> CampViewToolTipIds()
{
    std::vector<int> ids;
    // Table order is kept, so the ids come out ascending, from 1061 to 32882.
    for (const Tip& t : kTips)
        ids.push_back(t.id);
    return ids;
}
