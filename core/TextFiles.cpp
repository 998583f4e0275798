/*
 * Loads, saves and cleans whole text files. LoadTextCRLF and SaveTextFile are counterparts: one
 * adds carriage returns for the viewer, the other drops them again. Cleaning a file works on raw
 * bytes instead, so its line ends stay as they are.
 */
#include "TextFiles.h"

#include "core/CFileLog.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <cstring>
#include <vector>

namespace {
// The program's usual line-reading limit.
constexpr int kLinePiece = 1024;
} // namespace

CString LoadTextCRLF(const CString& path, FILE* stream)
{
    FILE* fp = stream;
    if (!fp) {
        if (path.IsEmpty() || !plat::FileExists(path.GetString()))
            return CString();
        fp = plat::FOpen(path.GetString(), "rt");
        if (!fp)
            return CString();
    }
    std::string text;
    char piece[kLinePiece];
    while (std::fgets(piece, sizeof piece, fp)) {
        size_t n = std::strlen(piece);
        // A line longer than 1023 characters arrives in several pieces, and only the piece holding
        // the line feed gets CR LF. A last line without a line end stays without one.
        if (n > 0 && piece[n - 1] == '\n') {
            text.append(piece, n - 1);
            text += "\r\n";
        } else {
            text.append(piece, n);
        }
    }
    if (!stream)
        std::fclose(fp);
    return CString(text.c_str());
}

BOOL SaveTextFile(const CString& path, const CString& text)
{
    // The text goes to the old file's place only through Commit, so a failure in Open or Commit
    // leads to the same error box.
    plat::CAtomicFile file;
    bool ok = file.Open(path.GetString(), "wt");
    if (ok) {
        for (int i = 0; i < text.GetLength(); ++i)
            if (text[i] != '\r')
                std::fputc(static_cast<unsigned char>(text[i]), file.fp());
        ok = file.Commit();
    }
    if (!ok) {
        MsgErrorCreating(path);
        return FALSE;
    }
    return TRUE;
}

// Zero characters are dropped as well, the same rule CleanTextFile applies to bytes.
CString CleanText(const CString& text)
{
    std::string kept;
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b != 0 && b <= 127)
            kept += text[i];
    }
    return CString(kept.c_str());
}

int CleanTextFile(const CString& path, BOOL log)
{
    // Binary mode keeps carriage returns in the data, so they are written back unchanged.
    FILE* fp = plat::FOpen(path.GetString(), "rb");
    if (!fp) {
        if (log)
            theMainLog.Log("Cannot open %s", path.GetString());
        else
            MsgCannotOpen(path);
        return 0;
    }
    std::vector<unsigned char> bytes;
    unsigned char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(fp);

    // A zero byte is dropped like a byte above 127: the text after it is the user's too.
    std::vector<unsigned char> kept;
    // Counts dropped zero bytes too, and decides below whether the file is rewritten at all.
    int removed = 0;
    for (unsigned char b : bytes) {
        if (b == 0 || b > 127)
            ++removed;
        else
            kept.push_back(b);
    }
    if (removed == 0)
        return 0;
    if (!plat::WriteWholeFile(path.GetString(), kept.data(), kept.size())) {
        if (log)
            theMainLog.Log("Cannot write %s", path.GetString());
        else
            MsgErrorCreating(path);
        return 0;
    }
    return removed;
}

// The text decides first; the file is looked up only when the text is empty, to tell an existing
// file from a missing one.
CString TextLoadStatus(const CString& path, const CString& text)
{
    if (!text.IsEmpty())
        return FormatStr(" %s   Loaded", path.GetString());
    if (plat::FileExists(path.GetString()))
        return FormatStr(" %s   No data found", path.GetString());
    return FormatStr(" %s   Not found", path.GetString());
}
