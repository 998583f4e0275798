/*
 * Holds the constant table that gives each leader attribute index its short code, name and
 * description, and a lookup from an index to its row. A row's position is its identity, so
 * inserting, removing or reordering rows changes what stored indexes mean. The rows coded "RND"
 * have to fill exactly kFirstOwnAttr to kLastOwnAttr, so those constants and kLeaderAttrCount move
 * together with the table. A name does not identify a row: "Aggressive Maneuver" is both row 2,
 * for "TNK", and row 22, for "RND". With fewer rows than kLeaderAttrCount the compiler would fill
 * the rest with empty texts and give no error.
 */
#include "units/LeaderAttr.h"

// The texts are the game's own, spelling included.
const SLeaderAttr LeaderAttrTable[kLeaderAttrCount] = {
    {" ", "empty", "empty"},
    {"INF", "Tenacious Defense", "+4 to Defense"},
    {"TNK", "Aggressive Maneuver", "+1 Movement"},
    {"RCN", "Elite Recon Veteran", "+2 Spotting"},
    {"AT", "Tank Killer", "No initiative penalty for movement into combat"},
    {"ATY", "Marksman", "+1 Range of fire"},
    {"AD", "Mechanized Veteran", "Can move and fire"},
    {"FTR", "Skilled Interceptor", "Multiple interceptions"},
    {"TB", "Skilled Assault", "Inmune to Out-Of-The-Sun and AA interception"},
    {"RND", "Aggressive Attack", "+2 to Attack"},
    {"RND", "Determined Defense", "+2 to Defense"},
    {"RND", "Battlefield Intelligence", "Cannot be surprised, +1 inititiative"},
    {"RND", "First Strike", "Fire first if initiative is won"},
    {"RND", "Resilience", "Fewer casualties and cannot be overrun"},
    {"RND", "Influence", "Half cost to upgrade or get replacements"},
    {"RND", "Fire Discipline", "Uses ammunition at half rate"},
    {"RND", "Liberator", "Can capture flags and gets double prestige for capturing"},
    {"RND", "Mountain Training", "Moves through Forest, Hill, Rough and Mountain as clear"},
    {"RND", "All Weather Combat", "Immune to weather conditions"},
    {"RND", "Camouflage Expert",
     "Only spotted by adjacent hexes when in forest, city, bocage, sand or mountain, and fires at first "
     "enemy "
     "entering ZoC"},
    {"RND", "Combat Support", "Lend exp. bars to adjacent friendly units"},
    {"RND", "Infiltration Tactics",
     "Ignores entrenchment and First Strike if initiative is won by margin >1"},
    {"RND", "Aggressive Maneuver", "+1 Movement"},
    {"RND", "Skilled Reconnaissance", "+2 Spotting"},
    {"RND", "Reconnaissance Movement", "Phased movement"},
    {"RND", "Skilled Ground Attack", "Bonus when attacking ground units"},
    {"RND", "Street Fighter", "Ignores entrenchments in Cities"},
    {"RND", "Overwhelming Attack", "Higher probability to inflict casualties, first suppression become kill"},
    {"RND", "Superior Maneuver", "Ignores zones of control"},
    {"RND", "Extended Front", "Gives support fire to adjacent friend units"},
    {"RND", "Ferocious Defense", "No unit can ignore this unit's entrenchments, ignores suppression"},
    {"RND", "Overwatch", "First unit that moves within range is surprised"},
    {"RND", "Devastating Fire", "Unit can fire twice per turn"},
    {"RND", "Bridging", "Treats rivers as rough and acts as bridge"},
    {"RND", "Shock Tactics", "Inflicts suppression lasting the entire turn"},
    {"FLAK", "Flak Support", "Support Fire and Multiple intercept"},
    {"SUB", "Expert Sea Wolf", "ignores ZOC and + 1 naval defense"},
    {"DES", "Deep Sea Hunter", "ignores Evasion Skill and +1 naval attack"},
    {"BB", "Expert Sea Whale", "+1 to firing range"},
    {"CV", "Expert Sea Base", "Harder to destroy,  +1 Spotting"},
    {"BC", "Expert Sea Bear", "+1 to firing range"},
    {"CA", "Blockade Vessel", "+1 to firing range"},
    {"LC", "Screening Vessel", "Cannot be surprised, +1 Initiative"},
};

// The reference points into the constant table, so it stays valid for the whole run and the caller
// neither copies nor frees anything.
const SLeaderAttr& GetLeaderAttr(int index)
{
    // Both ends are tested before the table is read: 42 gives the last row, while 43 and -1 both
    // give row 0, whose texts can be shown like those of a real attribute.
    return LeaderAttrTable[index >= 0 && index < kLeaderAttrCount ? index : 0];
}
