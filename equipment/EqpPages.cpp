/*
 * Holds the logic behind an item's pages for specials, transports, sounds and attachments. The
 * page structs load a record into box states and write back only the bits that have boxes,
 * reporting whether the record changed. The special flags lie in five fields and are handled as
 * one 64-bit word, which is where the rules between boxes are applied. The transport functions
 * decide which kinds concern an item and find its counterparts in the e-file. For sounds, the
 * names read from a text file are joined with the files found in the game folder to make the combo
 * entries.
 */
#include "equipment/EqpPages.h"

#include "data/EFile.h"
#include "data/SEqp.h"
#include "platform/base/CFileFind.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Bit, control id, label and hint. Bit 46 has no box, so position and bit agree only up to 45:
// position 46 holds bit 47. Search by the bit field instead of indexing with a bit.
const SEqpSpecialBox kEqpSpecialBoxes[52] = {
    {0, 2500, "Drop mines", "Unit can drop mines"},
    {1, 2495, "Can Blow", "Unit can blow (if scenario enables that)"},
    {2, 1116, "Ignore trench",
     "Unit ignores entrenchments (engineer)\r\nBut it won't work against 'ferocious defense' leader"},
    {3, 1117, "Bridge", "Unit is a bridge on rivers"},
    {4, 1122, "Can't Soft Atk", "Unit cannot initiate SOFT attack."},
    {5, 1123, "Can't Hard Atk", "Unit cannot initiate HARD attack."},
    {6, 1124, "Can't Air  Atk", "Unit cannot initiate AIR attack."},
    {7, 1518, "Can't Buy", "Tick to make unable to be purchased in game"},
    {8, 1922, "No AI buy", "Units with this option, cannot be bought by the AI."},
    {9, 1121, "Mountain",
     "Mountain movement (does same as all terrain - leg movement method). If set avoids alpine training "
     "leader."},
    {10, 1519, "Recon Skill",
     "Unit can use phased movement (even if mounted), and can take actions as far as some movement is "
     "remaining.\r\nRCN class units with this special loses the ability of phased movement."},
    {11, 1836, "Dismount",
     "Toggle to reverse Dismount if attacked role . When checked for Inf unit it won't dismount when "
     "attacked; for rest of units, it will dismount if attacked. When unchecked: default behavior"},
    {12, 1865, "Support Fire.",
     "Toggle to reverse Fire Support role. When checked for ATY unit it won't give Fire Support;  for rest "
     "of units it will give it. When unchecked:  default behavior."},
    {13, 1905, "Air Support", "Ground and naval units can supply air units (works same as carrier)."},
    {14, 1906, "Air Transptable",
     "Allows to embark ground transport (GTP) in air transport, so it won't be lost when embarking.\r\nIn "
     "HV mode only the GTP need this special, but in PG2 mode both (unit and GTP) must have this special"},
    {15, 1188, "CAN Air  Atk", "Ground and naval units can attack air units, as far as unit did not move."},
    {16, 1908, "Combat Support", "Works in the same way as the Combat support Leader."},
    {17, 1135, "No Prototype", "Unit, cannot be raised as prototype."},
    {18, 2600, "Can't Naval Atk", "Unit cannot initiate naval attacks"},
    {19, 1141, "Carrier Deploy",
     "Fighters and Tactical bombers with this option can be deployed on carriers."},
    {20, 1923, "Capture Flag",
     "Allow unit to capture flags. (Only Infantry, Tank, Recon or Anti-tank class units or ground units "
     "with Liberator leader, can capture flags by default.)"},
    {21, 1924, "Mechanized",
     "Flaks, Artillery and AirDefense can move and fire as if having Mechanized Veteran leader"},
    {22, 1925, "Marine",
     "Marine, allow unit to move after disembarking from non-organic transport (not only from naval "
     "transports)"},
    {23, 1926, "NoSurrender", "Units never surrender if cannot retreat, half of suppression goes to kills"},
    {24, 2501, "Build/Repair", "Unit can build and repair (if scenario enables that)"},
    {25, 1915, "D.AfterMove", "Unit dismount from organic transport after moving"},
    {26, 1916, "NoDirt AP", "Unit can't use dirt airfields"},
    {27, 2574, "Rocket bomber",
     "Rocket bomber can attack ground units within range of fire using any hex types"},
    {28, 1918, "Cut LOS", "Unit cut LOS (line of sight) to enemy and friend units "},
    {29, 1919, "Allow LOF", "Unit doesn't cut enemy LOF (line of fire)"},
    {30, 1920, "No ZOC", "Unit doesn't exert a ZOC (zone of control)"},
    {31, 1921, "Evade", "Unit tries to evade combat (like submarines)"},
    {32, 2497, "No Leader", "Unit cannot get a leader "},
    {33, 2535, "Lasting Sup.",
     "Toggle to reverse Lasting suppresion role.\r\nthat is: revokes from tb, and gives to others "
     "classes.\r\nLBs will make lasting suppression using bomb-size anyway"},
    {34, 2522, "All weather", "Air/Gnd units can fire to Gnd/Air enemies despite bad weather"},
    {35, 2536, "Overrun toggle",
     "Reverse Overrun toggle. If checked: disable overrun for tanks and enables for rest of self propelled "
     "units. Un-checked: default behavior"},
    {36, 2551, "No Ammo penalty",
     "When ticked unit won't suffer combat penalties: half strenght, half initiative, reduced attack and "
     "defense values."},
    {37, 2552, "No Intercept Air",
     "Cannot intercept units, for AD/Flaks/Fighters disable interception (but not air defense)"},
    {38, 2065, "Clear mines", "Unit can clear mines"},
    {39, 2567, "NoNeedStation", "Can embark/disembark from trains on any railroad, no need for Station"},
    {40, 1917, "Torpedo bomber", "Torpedo bomber can attack neighbor units if both are located on sea"},
    {41, 2585, "Counter Battery", "Counter battery fire"},
    {42, 2608, "Partizan", "Partizan (same than battlefield intelligence)"},
    {43, 2609, "Exploit Success",
     "Exploit success; can move after attacking if enemy is killed or retreated"},
    {44, 2616, "Anti Sub (ASW)",
     "Reverse attack submarine toggle. When checked for TB/Destroyers, unit cannot attack subs; for other "
     "unit, it can attack subs. Unchecked: default behavior"},
    {45, 2646, "AD Support", "Give AD support to adjacent units like AD class when attacked from air."},
    {47, 2771, "SingleFireSup.", "When enabled, if unit can give fire support, it does only once per turn. "},
    {48, 2492, "Kamikaze  ",
     "Unit will attack very aggresively, being destroyed after first time it attacks or if it runs out "
     "ammo"},
    {49, 2797, "AirDropMines", "Air units can drop land mines if they have also: 'Drop mines' special)"},
    {50, 2911, "Saboteur",
     "Unit can perform 'sabotages' to enemy units. When successful, sabotaged unit:\r\na) Combat with "
     "attack/defend stats -2 when attacked\r\nb) Cannot move/attack on its next turn."},
    {51, 2915, "Jet (stealth)",
     "Planes with this special can only be intercepted by ground unit having also this special."},
    {52, 3124, "Supply unit", "This unit allows to supply other friend units (depot)"},
};

namespace {

constexpr uint64_t Bit(int b)
{
    return uint64_t{1} << b;
}
// Both ends are included: Range(2, 4) is (32 - 1) without the low two bits, which is 28. A high
// end of 63 is handled apart because shifting a 64-bit value by 64 is undefined.
constexpr uint64_t Range(int lo, int hi)
{
    return ((hi == 63 ? ~uint64_t{0} : Bit(hi + 1) - 1)) & ~(Bit(lo) - 1);
}
// The bits that have a box on the page.
constexpr uint64_t kBoxBits = Range(0, 52) & ~Bit(46);

// True for classes 5 and 10 only.
bool IsAirClassFlakOrAd(int cls)
{
    return cls == 10 || cls == 5;
}

} // namespace

// The four byte fields give bits 0 to 31 and SpecialEx the bits from 32 up, so bit 9 is bit 1 of
// Special2 and bit 33 is bit 1 of SpecialEx.
uint64_t EqpSpecialBits(const SEqp& e)
{
    // Each field is widened before its shift; shifting in the narrower type would lose the upper
    // bits or be undefined.
    return uint64_t{e.Special1} | uint64_t{e.Special2} << 8 | uint64_t{e.Special3} << 16 |
           uint64_t{e.Special4} << 24 | uint64_t{e.SpecialEx} << 32;
}

// The inverse of EqpSpecialBits. It writes all the fields, so a caller who wants to keep some bits
// must merge them in first, as Click does.
BOOL EqpSetSpecialBits(SEqp& e, uint64_t bits)
{
    BOOL changed = FALSE;
    // The cast keeps the low 8 bits, which is why the shifted word can be passed without a mask.
    auto put8 = [&changed](uint8_t& field, uint64_t v) {
        if (field != static_cast<uint8_t>(v)) {
            field = static_cast<uint8_t>(v);
            changed = TRUE;
        }
    };
    put8(e.Special1, bits);
    put8(e.Special2, bits >> 8);
    put8(e.Special3, bits >> 16);
    put8(e.Special4, bits >> 24);
    const auto ex = static_cast<uint32_t>(bits >> 32);
    if (e.SpecialEx != ex) {
        e.SpecialEx = ex;
        changed = TRUE;
    }
    return changed;
}

// Tidies the box states only; the record keeps contradictory bits until a click writes them.
void SEqpSpecialPage::Load(const SEqp& e)
{
    boxes = EqpSpecialBits(e) & kBoxBits;
    // Air mine dropping can be ticked only for an item with a nonzero Air that also drops mines;
    // otherwise its box is shown empty.
    airDropMinesOn = (boxes & Bit(kSpDropMines)) && e.Air ? TRUE : FALSE;
    if (!airDropMinesOn)
        boxes &= ~Bit(kSpAirLandMiner);
    // When a record has both the "can" and the "can't" air attack bit, "can" wins.
    if ((boxes & Bit(kSpCanAirAttack)) && (boxes & Bit(kSpCantAirAtk)))
        boxes &= ~Bit(kSpCantAirAtk);
    airBoxesOn = IsAirClassFlakOrAd(e.Class) ? FALSE : TRUE;
}

// The clicked box's new state must already be in boxes: bit only selects the rule to apply and is
// not toggled here. Settles conflicts between boxes, then writes the group of bits that belongs to
// the rule. TRUE when the record changed; mode 1 writes nothing.
BOOL SEqpSpecialPage::Click(SEqp& e, int bit, int mode)
{
    if (mode == 1)
        return FALSE;
    const bool canAir = boxes & Bit(kSpCanAirAttack);
    uint64_t written = 0;
    if (bit == kSpCanAirAttack || bit == kSpAdSupport) {
        // Classes 11 to 15 can have neither air attack nor AD support, so both boxes are cleared
        // again whatever was clicked.
        if (e.Class >= 11 && e.Class <= 15)
            boxes &= ~(Bit(kSpCanAirAttack) | Bit(kSpAdSupport));
        else if (IsAirClassFlakOrAd(e.Class) && canAir)
            boxes &= ~(Bit(kSpCanAirAttack) | Bit(kSpAdSupport));
        if ((boxes & Bit(kSpCanAirAttack)) && (boxes & Bit(kSpCantAirAtk)))
            boxes &= ~Bit(kSpCantAirAtk);
        // Bits 16 to 31 are left out, so whatever the record has there stays even if boxes
        // differs.
        written = Range(0, 15) | Range(32, 52);
    } else if (bit == kSpCantAirAtk) {
        // Here the later click wins: ticking "can't" removes "can", the opposite of the precedence
        // in the other branches.
        if (canAir && (IsAirClassFlakOrAd(e.Class) || (boxes & Bit(kSpCantAirAtk))))
            boxes &= ~Bit(kSpCanAirAttack);
        written = Range(0, 15);
    } else if (bit == kSpDropMines) {
        // Enabled again only if the mines box is ticked and the item has a nonzero Air. Unticking
        // mines also clears the air mine box, which depends on it.
        airDropMinesOn = FALSE;
        if (!(boxes & Bit(kSpDropMines)))
            boxes &= ~Bit(kSpAirLandMiner);
        else if (e.Air)
            airDropMinesOn = TRUE;
        written = Bit(kSpDropMines) | Bit(kSpAirLandMiner);
    } else {
        // Any other box repeats the checks for the air attack pair and writes all boxes, so what
        // Load tidied reaches the record with this click too.
        if ((boxes & Bit(kSpCanAirAttack)) && (boxes & Bit(kSpCantAirAtk)))
            boxes &= ~Bit(kSpCantAirAtk);
        if (IsAirClassFlakOrAd(e.Class) && (boxes & Bit(kSpCanAirAttack)))
            boxes &= ~Bit(kSpCanAirAttack);
        written = Range(0, 52);
    }
    // Bits without a box (46, 53..60 and the intercept range) are never touched by a box.
    written &= kBoxBits;
    const uint64_t old = EqpSpecialBits(e);
    // Takes the bits in written from boxes and the rest from the record: old 1010, written 0011
    // and boxes 0101 give 1001.
    return EqpSetSpecialBits(e, (old & ~written) | (boxes & written));
}

void SEqpTransportPage::Load(const SEqp& e)
{
    ground = e.GtpW;
    air = e.AtpW;
    naval = e.NtpW;
    rail = e.RtpW;
    helo = e.HtpW;
    navalTp = (e.TransportFlags & kTrNaval) ? TRUE : FALSE;
    airTp = (e.TransportFlags & kTrAir) ? TRUE : FALSE;
    airborne = (e.TransportFlags & kTrAirborne) ? TRUE : FALSE;
    railTp = (e.TransportFlags & kTrRail) ? TRUE : FALSE;
    heloTp = (e.TransportFlags & kTrHelo) ? TRUE : FALSE;
}

// Copies the five weight masks and reports TRUE only if at least one differed. The transport flags
// are stored separately by StoreFlags.
BOOL SEqpTransportPage::StoreWeights(SEqp& e, int mode) const
{
    if (mode == 1)
        return FALSE;
    BOOL changed = FALSE;
    auto put = [&changed](auto& field, auto v) {
        if (field != v) {
            field = v;
            changed = TRUE;
        }
    };
    put(e.GtpW, ground);
    put(e.AtpW, air);
    put(e.NtpW, naval);
    put(e.RtpW, rail);
    put(e.HtpW, helo);
    return changed;
}

BOOL SEqpTransportPage::StoreFlags(SEqp& e, int mode) const
{
    if (mode == 1)
        return FALSE;
    // Clears the five low bits that have boxes and keeps the flags above them, then sets the bits
    // anew from the boxes.
    uint16_t flags = static_cast<uint16_t>(e.TransportFlags & ~0x001F);
    flags |= (navalTp ? kTrNaval : 0) | (airTp ? kTrAir : 0) | (airborne ? kTrAirborne : 0) |
             (railTp ? kTrRail : 0) | (heloTp ? kTrHelo : 0);
    if (flags == e.TransportFlags)
        return FALSE;
    e.TransportFlags = flags;
    return TRUE;
}

namespace {

// One transport kind: the class of the items that do the carrying, and the flag an item needs to
// be carried.
struct SLink {
    int cls;
    uint16_t flag; // 0: the ground (organic) transport
};
// Indexed by transport kind in the order ground, air, naval, rail, helo; the kTp constants must
// keep to that order.
const SLink kLinks[5] = {{7, 0}, {14, kTrAir}, {20, kTrNaval}, {8, kTrRail}, {15, kTrHelo}};

unsigned Mask(const SEqp& e, int kind)
{
    switch (kind) {
    case kTpGround: return e.GtpW;
    case kTpAir: return e.AtpW;
    case kTpNaval: return e.NtpW;
    case kTpRail: return e.RtpW;
    default: return e.HtpW;
    }
}

// Ground transport has no flag in kLinks, and testing against 0 would always fail, so the record
// itself is asked.
bool UsesTransport(const SEqp& e, int kind)
{
    return kind == kTpGround ? e.IsGroundTransportable() != FALSE
                             : (e.TransportFlags & kLinks[kind].flag) != 0;
}

} // namespace

// A row is on when the item uses that kind of transport or belongs to the class that provides it.
// Without edit rights, and for entry 0 or a code outside the entries, the rows are returned as
// they were constructed.
SEqpTransportRows EqpTransportRows(EFile& efile, int code, BOOL canEdit)
{
    SEqpTransportRows r;
    if (!canEdit || !efile.HasEntries() || code <= 0 || code >= efile.count)
        return r;
    const SEqp& e = efile.entries[code];
    r.row[kTpGround] = e.IsGroundTransportable() || e.Class == 7;
    r.row[kTpNaval] = (e.TransportFlags & kTrNaval) || e.Class == 20;
    r.row[kTpAir] = (e.TransportFlags & kTrAir) || e.Class == 14;
    r.row[kTpHelo] = (e.TransportFlags & kTrHelo) || e.Class == 15;
    r.row[kTpRail] = (e.TransportFlags & kTrRail) || e.Class == 8;
    return r;
}

// Works in both directions: for a transport it returns the items it can carry, for any other item
// the transports that can carry it. An item that is neither a transport of this kind nor a user of
// it gets an empty list. Codes come out in ascending order.
std::vector<uint16_t> EqpTransportMatches(EFile& efile, int code, int kind)
{
    std::vector<uint16_t> out;
    if (!efile.HasEntries() || code < 0 || code >= efile.count || kind < 0 || kind > 4)
        return out;
    const SEqp c = efile.entries[code];
    const int t = kLinks[kind].cls;
    const bool isTransport = c.Class == t;
    const bool uses = UsesTransport(c, kind);
    if (!isTransport && !uses)
        return out;
    const unsigned cm = Mask(c, kind);
    for (int i = 0; i < efile.count; ++i) {
        if (i == code)
            continue;
        const SEqp& e = efile.entries[i];
        bool candidate;
        // A carrier takes users of its kind from classes below 11. For ground transport, class 7
        // is left out so that transports are not offered to each other. An item that both is a
        // transport and uses one is treated as the transport.
        if (isTransport)
            candidate = e.Class < 11 && UsesTransport(e, kind) && !(kind == kTpGround && e.Class == 7);
        else
            candidate = e.Class == t;
        if (!candidate || !efile.IsEqpOfCountry(i, c.Country))
            continue;
        const unsigned em = Mask(e, kind);
        // A mask of 0 on either side fits everything. Otherwise one common bit is needed: 6 and 4
        // match, 6 and 1 do not.
        if (em == 0 || cm == 0 || (em & cm))
            out.push_back(static_cast<uint16_t>(i));
    }
    return out;
}

// Reads lines of the form "number:name" into a map. The optional opened flag tells a file that
// could not be opened from one without usable lines, since both give an empty map.
std::map<int, CString> ReadSoundNames(const CString& path, BOOL* opened)
{
    std::map<int, CString> names;
    FILE* f = path.IsEmpty() ? nullptr : std::fopen(path.GetString(), "rb");
    if (opened)
        *opened = f ? TRUE : FALSE;
    if (!f)
        return names;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        size_t n = std::strlen(line);
        // A line longer than the buffer: the rest is dropped rather than read as a line of its own.
        if (n == sizeof line - 1 && line[n - 1] != '\n') {
            int ch;
            while ((ch = std::fgetc(f)) != EOF && ch != '\n') {
            }
        }
        // The file is opened in binary mode, so a carriage return before the line feed has to be
        // stripped as well.
        while (n && (line[n - 1] == '\n' || line[n - 1] == '\r'))
            line[--n] = 0;
        if (!line[0])
            continue;
        // atoi stops at the first character that is not a digit, so "1001: Tank" gives 1001. A
        // line without a leading number gives 0 and is skipped below, as is one without a colon.
        const int number = std::atoi(line);
        const char* colon = std::strchr(line, ':');
        if (number < 1 || !colon)
            continue;
        // Everything after the first colon belongs to the name, later colons included. Tabs become
        // spaces and both ends are trimmed, so " Tank" is kept as "Tank".
        std::string name(colon + 1);
        for (char& ch : name)
            if (ch == '\t')
                ch = ' ';
        const size_t first = name.find_first_not_of(' ');
        name = first == std::string::npos ? std::string() : name.substr(first);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        // A number that occurs twice keeps its last name.
        names[number] = CString(name.c_str());
    }
    std::fclose(f);
    return names;
}

// Lists the files whose names begin with digit, preceded by the entry for no sound. The folder is
// joined directly to the pattern, so it must end with its separator; digit 1 searches "SFX/1*.mp3"
// below it.
std::vector<SEqpSoundEntry> EqpSoundEntries(const CString& gameFolder, int digit,
                                            const std::map<int, CString>& names, BOOL namesRead)
{
    std::vector<SEqpSoundEntry> out;
    out.push_back({CString("0   None"), 0});
    CFileFind find;
    char pattern[32];
    std::snprintf(pattern, sizeof pattern, "SFX/%d*.mp3", digit);
    bool more = find.FindFile((gameFolder + pattern).GetString());
    while (more) {
        // FindNextFile loads the current match and tells whether another follows, so the last file
        // is still handled after it has returned FALSE.
        more = find.FindNextFile();
        if (find.IsDirectory())
            continue;
        const CString title = find.GetFileTitle();
        // The number comes from the digits that start the file title and is the key to its name.
        // With a name, 1005 reads "1005  Tank"; without one, "1005.mp3  ---".
        const int number = std::atoi(title.GetString());
        SEqpSoundEntry entry;
        entry.number = number;
        const auto it = names.find(number);
        if (namesRead && it != names.end())
            entry.text = title + "  " + it->second;
        else
            entry.text = title + ".mp3  ---";
        out.push_back(entry);
    }
    // The combos keep their entries sorted by text.
    std::sort(out.begin(), out.end(), [](const SEqpSoundEntry& a, const SEqpSoundEntry& b) {
        // Compares text, not numbers; "0   None" stays first because "0" sorts before any other
        // digit.
        return std::strcmp(a.text.GetString(), b.text.GetString()) < 0;
    });
    return out;
}

BOOL EqpSoundInRange(int row, int number)
{
    // Each row owns a block of a thousand: row 0 takes 1000 to 1999, row 1 2000 to 2999, row 2
    // 3000 to 3999.
    const int lo = (row + 1) * 1000;
    return row >= 0 && row <= 2 && number >= lo && number <= lo + 999;
}

int EqpSound(const SEqp& e, int row)
{
    // Any row other than 0 and 1 reads dieMel, so a wrong row is not noticed here.
    return row == 0 ? e.movMel : row == 1 ? e.atkMel : e.dieMel;
}

// FALSE means that nothing was written, either because the number lies outside the row's block or
// because the record already has it.
BOOL EqpSetSound(SEqp& e, int row, int number)
{
    if (!EqpSoundInRange(row, number))
        return FALSE;
    uint16_t& field = row == 0 ? e.movMel : row == 1 ? e.atkMel : e.dieMel;
    if (field == number)
        return FALSE;
    // The range check limits the number to 3999, so the cast loses nothing.
    field = static_cast<uint16_t>(number);
    return TRUE;
}

// The first number counts from 1, so it is one more than the position in the table.
const SEqpAttachBox kEqpAttachBoxes[12] = {
    {1, 2647, "Recon: Spot increased."},
    {2, 2649, "Air Defense: increase AA/AD."},
    {3, 2650, "Bridging: same than Bridge special."},
    {4, 2651, "Antitank: increase HA."},
    {5, 2652, "Support: increase Max Ammo."},
    {6, 2653, "Forward Observer: Increase Attack to  guns firing adjacent targets"},
    {7, 2654, "Special Ammo: increase Dice to hit."},
    {8, 2655, "Fast Entrench: increase base entrench."},
    {9, 2656, "BunkerBuster: reduce defense of bunkers and avoid fortif terrain bonus."},
    {10, 2660, "FastBuilder: Reduces time to build."},
    {11, 2661, "FuelPods: Adds extra Fuel"},
    {12, 3018, "FastSpeed: Adds extra movement, Ammo-1. Values can be configured differently by .CFG files"},
};

BOOL EqpSetAttachs(SEqp& e, uint16_t boxes, int mode)
{
    if (mode == 1)
        return FALSE;
    // Only bits inside kEqpAttachMask are taken from boxes; the others keep the record's value, so
    // stray bits passed in have no effect.
    const auto a = static_cast<uint16_t>((e.Attachs & ~kEqpAttachMask) | (boxes & kEqpAttachMask));
    if (a == e.Attachs)
        return FALSE;
    e.Attachs = a;
    return TRUE;
}
