#include "campaign/CamsCsvFiles.h"

#include "core/DelimitedText.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstdio>
#include <set>

BOOL ReadCsvLines(const CString& path, std::vector<CString>& lines)
{
    FILE* fp = plat::FOpen(path.GetString(), "rb");
    if (!fp)
        return FALSE;
    std::string all;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0)
        all.append(buf, n);
    std::fclose(fp);
    size_t pos = 0;
    while (pos < all.size()) {
        size_t end = all.find('\n', pos);
        const bool last = end == std::string::npos;
        if (last)
            end = all.size();
        size_t stop = end;
        while (stop > pos && (all[stop - 1] == '\r' || all[stop - 1] == '\n'))
            --stop;
        const std::string_view line(all.data() + pos, stop - pos);
        if (line.empty() || line[0] != '*')
            lines.emplace_back(line);
        pos = end + 1;
    }
    return TRUE;
}

std::vector<CString> SplitCsvFields(const CString& line)
{
    std::vector<CString> fields;
    const std::string& s = line.str();
    size_t start = 0;
    for (;;) {
        const size_t semi = s.find(';', start);
        if (semi == std::string::npos) {
            fields.emplace_back(std::string_view(s).substr(start));
            return fields;
        }
        fields.emplace_back(std::string_view(s).substr(start, semi - start));
        start = semi + 1;
    }
}

BOOL ReadCampaignsCsv(const CString& path, std::vector<efile_camp>& entries)
{
    std::vector<CString> lines;
    if (!ReadCsvLines(path, lines))
        return FALSE;
    entries.reserve(entries.size() + lines.size());
    for (const CString& line : lines) {
        if (line.IsEmpty())
            continue;
        const std::vector<CString> f = SplitCsvFields(line);
        auto field = [&f](size_t i) { return i < f.size() ? f[i] : CString(); };
        efile_camp e;
        e.Efile = field(0);
        e.Camfile = field(1);
        e.CamTitle = field(2);
        e.Scenarios = FormatStr("%3s", field(3).GetString());
        e.CountryID = FormatStr("%3s", field(4).GetString());
        e.Year = FormatStr("%5s", field(5).GetString());
        e.Period = field(6);
        e.Author = field(7);
        e.EFolder = field(8);
        entries.push_back(std::move(e));
    }
    return TRUE;
}

// The game splits every line at each ";" and knows no quoting: a ";" inside a field (a
// campaign's own title brought by the scanner) would push the later fields out of their
// columns, so it is written as ",". A line break would start a new entry and goes the same way.
// An empty field (an emptied author, a country without a name) would vanish in the game's
// split and move the later fields too: it is written as a blank. An empty last field moves no
// column, and the root's own campaigns are stored with an empty e-file folder: it stays empty.
static void AppendCampaignsCsvField(std::string& out, const CString& field, bool last)
{
    out += (last ? PlainField(field, ";", ',') : GameTableField(field, ";", ',')).str();
}

CString CampaignsCsvText(const std::vector<efile_camp>& entries)
{
    std::string out = kCampaignsCsvHeader;
    out += '\n';
    out.reserve(entries.size() * 96);
    for (const efile_camp& e : entries) {
        for (const CString* f :
             {&e.Efile, &e.Camfile, &e.CamTitle, &e.Scenarios, &e.CountryID, &e.Year, &e.Period, &e.Author}) {
            AppendCampaignsCsvField(out, *f, false);
            out += ';';
        }
        AppendCampaignsCsvField(out, e.EFolder, true);
        out += '\n';
    }
    return CString(std::move(out));
}

CString CampaignsCsvFieldRefusal(const char* what, const CString& text)
{
    if (text.Find(';') < 0 && text.Find('\n') < 0 && text.Find('\r') < 0)
        return CString();
    return FormatStr("The %s \"%s\" holds a \";\": campaigns.csv separates its columns with it, so the game "
                     "would read the rest of the line in the wrong columns. Please type it without.",
                     what, text.GetString());
}

BOOL WriteCampaignsCsv(const CString& path, const std::vector<efile_camp>& entries)
{
    // The file as it was is kept first (an earlier copy is never replaced); without its copy
    // the table is not written.
    if (plat::FileExists(path.GetString()) && plat::MakeBackup(path.GetString(), SplitPath(path, 4) + ".txt").IsEmpty())
        return FALSE;
    const CString text = CampaignsCsvText(entries);
    plat::CAtomicFile file;
    if (!file.Open(path.GetString(), "wt"))
        return FALSE;
    std::fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), file.fp());
    return file.Commit() ? TRUE : FALSE;
}

std::vector<CString> ReadNationsCsvCountries(const CString& path)
{
    std::vector<CString> lines;
    ReadCsvLines(path, lines);
    std::set<CString> seen;
    for (const CString& line : lines) {
        if (line.IsEmpty())
            continue;
        const CString first = SplitCsvFields(line)[0];
        if (!first.IsEmpty())
            seen.insert(first);
    }
    return {seen.begin(), seen.end()};
}

std::vector<CString> ReadAuthorsCsv(const CString& path)
{
    std::vector<CString> lines;
    ReadCsvLines(path, lines);
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const CString& l) { return l.IsEmpty(); }),
                lines.end());
    return lines;
}

const std::vector<CString>& PeriodTexts()
{
    static const std::vector<CString> kPeriods = {
        "Antique", "Medievale", "Industrialism", "Imperialism/ww1", "ww2", "Modern", "Fictional/fantasy"};
    return kPeriods;
}

CString PeriodOfYear(int year)
{
    static const int kBounds[] = {500, 1650, 1850, 1930, 1950, 2100};
    for (size_t i = 0; i < std::size(kBounds); ++i)
        if (year <= kBounds[i])
            return PeriodTexts()[i];
    return PeriodTexts()[6];
}
