/*
 * Turns the rule words of a game into readable lines and answers requests for tool tips; the game
 * itself is not changed here. Two tables pair a bit with a text, and ScenarioFeatureLines walks
 * them against options1, options3, options4 and victoryFlags in the order the tables are written.
 * CScenViewData::FillFeatureList keeps the result as the view data's feature list, so it has to
 * run again after a rule word changes. ScenViewToolTip works apart from this: it takes a control
 * id and looks its text up in a fixed map.
 */
#include "scenario/ScenFeatureList.h"

#include "core/TextFormat.h"
#include "data/FileGAM.h"
#include "data/SGameData.h"
#include "scenario/CScenViewData.h"

#include <map>

namespace {

// Shifts the wanted bit down to position 0 and masks off the rest, so the result is exactly 0 or
// 1. With word 6 (binary 110), bit 1 gives (6 >> 1) & 1 = 1 and bit 0 gives 0. The bit must lie in
// 0..31, since shifting by the width of the word or more is undefined in C++.
int On(uint32_t word, int bit)
{
    return (word >> bit) & 1u;
}

// The index here is the bit number in options1: entry 5, "No prototypes", is shown for bit 5
// (value 32). An entry inserted in the middle would give wrong texts to the bits after it, and the
// count of 10 is repeated in the loop that reads the array.
const char* const kWordA[10] = {"Can set default experience for new units",
                                "Use unit strength as defined (no reset)",
                                "Use Fuel as defined (no reset when load) ",
                                "Use Ammo as defined (no reset when load) ",
                                "Avoid paratroop deployment on ocean hexes using air transport ",
                                "No prototypes",
                                "Can play custom scenario music",
                                "Can set default strength for new units",
                                "Can set custom time frame (1..12) for prototypes ",
                                "Can set VH for specific victories"};

// After the HV mode line: 'B' rule word B, 'V' victory word, 'C' rule word C.
struct SLine {
    // 'B' selects options3 and 'C' options4. Any other letter is read as the victory word, so a
    // mistyped one would test the wrong word without an error.
    char word;
    // Counted from 0 at the low end and not a mask: 8 means the value 256.
    int bit;
    const char* text;
};
// Row order is display order, so a row can move without changing what it tests; this lets C bit 0
// stand next to the other port rule, B bit 25. A set bit without a row, such as 14, 16 or 23 of
// word B, adds no line. Bit 0 of word B has no row because ScenarioFeatureLines uses it to choose
// the mode before it reads this table.
const SLine kExtended[] = {
    {'B', 1, "Can blow"},
    {'B', 2, "Can repair"},
    {'B', 3, "Can build (transform this hex)"},
    {'V', 1, "Can define #VH to control"},
    {'V', 2, "Can define #units to escape"},
    {'V', 3, "Can define #Units to survive"},
    {'B', 8, "Allow barrage fire "},
    {'B', 9, "DD, CV, && LC can fire as FlaKs"},
    {'B', 10, "True range 0 (cannot attack adjacent)"},
    {'B', 11, "True spot 0 (cannot see adjacent)"},
    {'B', 12, "Direct LOF blocked even if range >2 "},
    {'B', 13, "Direct LOF blocked by units "},
    {'B', 15, "Extended spotting rules"},
    {'B', 17, "Allow bridge over impassable river"},
    {'B', 18, "Air units ZOC enabled"},
    {'B', 19, "Air units can be fired when entering AD range"},
    {'B', 20, "Reinforces arrive when player gets active"},
    {'B', 21, "Core added are free (don't count against cap)"},
    {'B', 22, "Planes use air missions instead"},
    {'B', 25, "Ports won't behave as SH"},
    {'C', 0, "Ports don't allow deploying naval units"},
    {'B', 24, "Airborne units can misdrop"},
    {'B', 26, "Weather can change ground condition"},
    {'B', 27, "Extended naval rules"},
    {'B', 28, "Purchase Cap"},
    {'B', 29, "First player turn will end after deploying"},
};

} // namespace

// Builds the list in three steps: the set bits of word A, one line with the mode and the version
// number, then, in HV mode, the matching rows of kExtended. The mode line is added either way, so
// the list is never empty.
std::vector<CString> ScenarioFeatureLines(const SGameData& g)
{
    std::vector<CString> lines;
    // Word A is listed in both modes, so it is read before the mode is decided. Example: options1
    // = 0x41 has bits 0 and 6 set and gives the lines for default experience and custom music, in
    // that order.
    for (int bit = 0; bit < 10; ++bit)
        if (On(g.options1, bit))
            lines.emplace_back(kWordA[bit]);
    // A set bit 0 of options3 means PG2 mode. Returning here keeps extended bits that may still be
    // set in the other words out of the list.
    if (On(g.options3, 0)) {
        lines.push_back(FormatStr("Pg2 Mode ...... (f%d)", g.version));
        return lines;
    }
    lines.push_back(FormatStr("*** HV Mode *** (f%d)", g.version));
    for (const SLine& l : kExtended) {
        // The word is picked anew for each row, because rows of different words are mixed in the
        // table.
        const uint32_t word = l.word == 'B' ? g.options3 : l.word == 'C' ? g.options4 : g.victoryFlags;
        if (!On(word, l.bit))
            continue;
        lines.emplace_back(l.text);
        // This line needs two switches: options4 bit 1 is reported just when options3 bit 27, the
        // extended naval rules, is on as well. It has no row in kExtended because a row can test
        // one bit only.
        if (l.word == 'B' && l.bit == 27 && On(g.options4, 1))
            lines.emplace_back("Exclude subs to need DLOF");
    }
    return lines;
}

// The list is a copy and does not follow the game by itself, so a command that changes a rule word
// has to call this afterwards.
void CScenViewData::FillFeatureList()
{
    // Cleared before the test, so lines of an earlier game do not remain when the view data is not
    // filled or no game is loaded.
    features.clear();
    if (filled && IsGameLoaded())
        features = ScenarioFeatureLines(m_game);
}

CString ScenViewToolTip(int id, int purchaseCap)
{
    // These two ids are handled ahead of the map because their text depends on the switch passed
    // in, while the map is built once and then stays the same.
    if (id == 1170 || id == 1174)
        return purchaseCap
                   ? "Number total of units that player can buy in this scenario (if zero cannot buy any "
                     "new unit).In game, this number is decremented when a new unit is purchased and "
                     "incremented when any unit is killed"
                   : "Number total of units for this player. Player is only limited by prestige available "
                     "to buy new units";
    // Built on the first call that gets this far and kept until the program ends. The values point
    // to string literals, which live as long as the program, so nothing has to be freed. An id can
    // have one entry only: a second row with the same key would not add a second tip. A control
    // that exists once per player needs a row for each id, as 1025 and 1030 do.
    static const std::map<int, const char*> tips = {
        {1010,
         "Intro when scenario is played standalone (.PLY or .TXT files allowed)\r\nWhen played within a "
         "campaign, intro is taken from campaign scenario slot data"},
        {1011, "Map picture of this scenario. Click to select another picture"},
        {1012, "Scenario title shown in the game's scenario list"},
        {1020, "Savegame comment, either wrote by player or set as default. Not available for scenarios"},
        {1023, "When editing savegames, this is the current prestige for this player."},
        {1027, "When editing savegames, this is the current prestige for this player."},
        {1025, "Air transports available to this player"},
        {1030, "Air transports available to this player"},
        {1034, "Naval transports available to this player"},
        {1037, "Naval transports available to this player"},
        {1036, "Train transports available to this player"},
        {1040, "Train transports available to this player"},
        {1039,
         "When editing savegames, this is the current prestige modifier for this player, as selected when "
         "the campaign/scenario started."},
        {1041,
         "When editing savegames, this is the current prestige modifier for this player, as selected when "
         "the campaign/scenario started."},
        {1043, "Default unit's strenght for this player.You have to enable that feature using [Set Features] "
               "button- No more than 10 recomended and less than 15 anyway"},
        {1044, "Default unit's strenght for this player.You have to enable that feature using [Set Features] "
               "button- No more than 10 recomended and less than 15 anyway"},
        {2247, "#hexes required for brilliant victory. Set non-zero to activate * Halvard specific"},
        {1139, "#hexes required for victory. Set non-zero to activate * Halvard specific"},
        {1140, "#hexes required for tactical victory. Set non-zero to activate * Halvard specific"},
        {2248,
         "#units required to retreat for brilliant victory. Set non-zero to activate * Halvard specific"},
        {1141, "#units required to retreat for victory. Set non-zero to activate * Halvard specific"},
        {1142,
         "#units required to retreat for tactical victory. Set non-zero to activate * Halvard specific"},
        {1144, "Current turn of this saved game"},
        {1149, "Latitude affects weather and how tiled map will look"},
        {1155,
         "The ground condition doesn't change along the scenario unless scenario option [Weather can change "
         "ground condition] is ON"},
        {1209, "Select the first music file of the scenario"},
        {1210, "Select the second music file of the scenario"},
        {1211, "Select the map picture of the scenario"},
        {1215, "Edit the intro text file (or the names file of a saved game)"},
        {1256, "Select the player shown in this frame"},
        {1263, "Only meaningful when this player is under AI command.\r\nWhen played within a campaign, this "
               "player is always commanded by human player"},
        {1264,
         "Only meaningful when this player is under AI command (AI player checkbox is ticked).\r\nWhen "
         "played within a campaign, Player 2 is always played by AI, thus set only when defining Player 3 "
         "or 4 under AI command"},
        {1265,
         "Check to show up, uncheck to don't show up in game list * To show up you need also to set the "
         "text files properly"},
        {1355,
         "By default, weather is reset set randomly at start of scenario according Latitude/Zone, except if "
         "[$force_weather] is defined in CFG file/s"},
        {1356,
         "AI version to use in this scenario when played standalone.\r\nWhen played within a campaign, "
         "campaign setting is used instead\r\nSelect '0 Default' to allow playing with the default version "
         "set in the game executable"},
        {1377, "First music file played during the scenario"},
        {1381, "Second music file played during the scenario"},
        {1480, "Play the first music file"},
        {1481, "Play the second music file"},
        {1581, "Show the prestige the hexes of the map give"},
        {1704,
         "Prototypes are selected from equipment units that become available between 1 and 12 months after "
         "scenario starts, by default.\r\nCan override that frame default by defining a different value "
         "in this field, if scenario option define option [Allow custom time frame ...]"},
        {1714, "No prototypes are given in this scenario"},
        {1715, "Play the scenario's own music files"},
        {1717, "Allow a custom time frame for prototypes"},
        {1722, "Default experience of new units for this player"},
        {1723, "Default experience of new units for this player"},
        {1729, "Icon set the game uses for this scenario"},
        {1730, "Probability to raise a proto when getting a Brilliant Victory (BV).\r\nThis probability is "
               "increased every time a BV is win and no prototype is raised"},
        {2145, "Enables typed Victory Hexes. Them you must define for each VH for what result/s is valid in "
               "MapView\r\n(Check Victory Conditions documentation at my site for details)"},
        {2324, "Set fronts and factions of the main country"},
        {2325, "Set fronts and factions of this supporting country"},
        {2326, "Set fronts and factions of this supporting country"},
        {2327, "Set fronts and factions of this supporting country"},
        {2328, "Set fronts and factions of this supporting country"},
        {2329, "Set fronts and factions of the main country"},
        {2330, "Set fronts and factions of this supporting country"},
        {2331, "Set fronts and factions of this supporting country"},
        {2332, "Set fronts and factions of this supporting country"},
        {2333, "Set fronts and factions of this supporting country"},
        {2379, "List the equipment this player can get at the scenario's date"},
        {2380, "List the equipment this player can get at the scenario's date"},
        {2400, "Set the scenario's rule switches"},
        {2401, "Set the scenario's victory conditions"},
        {2474, "Helicopter transports available to this player"},
        {2475, "Helicopter transports available to this player"},
        {2515,
         "Define if this player is under AI command.\r\nWhen played within a campaign, Player 1 is always "
         "always commanded by human player, regardless you set here"},
        {2516,
         "Define if this player is under AI command.\r\nWhen played within a campaign, Player 2 is always "
         "played by AI regardless this setting, thus you should set only to define if Player 3 / 4 must be "
         "AI commanded"},
        {2520,
         "Can define a specific strength for protorypes. If not defined here, it will b same than defined "
         "as [Default Units strength] for new units (which in turn defaults to base strenght set in "
         "equipment or 10)"},
        {2534,
         "Basic prestige that hexes will give the first time they are captured. Each hex can define a "
         "modifier (multiplier) in MapView\r\nCheck [Prestige on Map] dialog to see how many prestige will "
         "give each hex-type depending terrain and attributes (VH/SH)"},
        {2535,
         "Can define the amount of prestige given by some hexes per turn. Must define which hexes using "
         "this in MapView"},
        {2580, "Planes use air missions"},
        {2584, "Increase range of planes when Air Missions are enabled by this value"},
        {2866,
         "Removes image file, and forces this scenario to be played with tiled maps only.\r\nTo make it "
         "using again a picture for map, must select a 'Map Pic' again"},
        {2901, "Last turn to activate triggers (0 no limit)"},
        {2908, "No player can have more than this amount of units. Be aware this number will change if you "
               "add/remove Players for this scenario."},
        {32792, "Set the prestige each player gets per turn"},
        {32894, "Edit the campaign dossier of this saved game"},
    };
    // A lookup with find leaves the map alone; operator[] would insert an entry for an unknown id
    // and does not compile on a const map.
    auto it = tips.find(id);
    // An unknown id is a normal case and gives an empty text, not an error.
    return it == tips.end() ? CString() : CString(it->second);
}
