/*
 * Shows the program's message boxes through the host's message box call, each under the
 * application title. The printf-style forms format their arguments and pass the finished text to
 * the Str forms, which choose the buttons and the icon. A note kept for the lifetime of a scope
 * object is added below yes/no/cancel questions; the other boxes ignore it.
 */
#include "MsgBox.h"

#include "core/AppServices.h"
#include "platform/base/UiHost.h"

#include <cstdarg>

namespace {

int Show(const CString& text, UINT flags)
{
    return plat::UiHost().MessageBox(text, AppTitle(), flags);
}

constexpr UINT kQuestionYesNo = MB_YESNO | MB_ICONQUESTION;              // 0x24
constexpr UINT kQuestionYesNoCancel = MB_YESNOCANCEL | MB_ICONQUESTION;  // 0x23
// Notices carry the question mark, not the information icon: the game's designers know the
// program's boxes by it.
constexpr UINT kNotice = MB_OK | MB_ICONQUESTION;                        // 0x20
constexpr UINT kError = MB_OK | MB_ICONERROR;                            // 0x10

CString& QuestionNote()
{
    static CString note;
    return note;
}

} // namespace

// Declares out in the calling function and fills it from the variable arguments. It is a macro
// because va_start works only inside the variadic function itself.
#define TK_FORMAT_ARGS(fmt, out)   \
    CString out;                   \
    {                              \
        va_list ap;                \
        va_start(ap, fmt);         \
        out.FormatV(fmt, ap);      \
        va_end(ap);                \
    }

BOOL MsgYesNoStr(const CString& text)
{
    return Show(text, kQuestionYesNo) == IDYES;
}

BOOL MsgYesNo(const char* fmt, ...)
{
    TK_FORMAT_ARGS(fmt, text);
    return MsgYesNoStr(text);
}

int MsgYesNoCancelStr(const CString& text)
{
    const CString& note = QuestionNote();
    return Show(note.IsEmpty() ? text : text + "\n" + note, kQuestionYesNoCancel);
}

// The line in force is saved before it is replaced, so nested objects must end in reverse order
// for each to bring back the outer one.
CQuestionNote::CQuestionNote(const CString& line) : m_previous(QuestionNote())
{
    QuestionNote() = line;
}

CQuestionNote::~CQuestionNote()
{
    QuestionNote() = m_previous;
}

int MsgYesNoCancel(const char* fmt, ...)
{
    TK_FORMAT_ARGS(fmt, text);
    return MsgYesNoCancelStr(text);
}

int MsgInfoStr(const CString& text)
{
    return Show(text, kNotice);
}

int MsgInfo(const char* fmt, ...)
{
    TK_FORMAT_ARGS(fmt, text);
    return MsgInfoStr(text);
}

int MsgNoticeStr(const CString& text)
{
    return Show(text, kNotice);
}

int MsgNotice(const char* fmt, ...)
{
    TK_FORMAT_ARGS(fmt, text);
    return MsgNoticeStr(text);
}

int MsgErrorStr(const CString& text)
{
    return Show(text, kError);
}

int MsgError(const char* fmt, ...)
{
    TK_FORMAT_ARGS(fmt, text);
    return MsgErrorStr(text);
}

void MsgErrorCreating(const CString& path)
{
    // The path goes in as an argument, not as the format, so a percent sign in it is shown as it
    // stands.
    MsgError("Error on creating [%s]", path.GetString());
}

void MsgNotFound(const CString& what)
{
    MsgError("[%s] Not found", what.GetString());
}

void MsgCannotOpen(const CString& path)
{
    MsgError("Cannot open [%s]", path.GetString());
}

BOOL FileNameFitsField(const CString& name, size_t width, const char* what, const char* holder)
{
    // One place of the field is kept back: a width of 13 takes 12 characters. Converting before
    // subtracting makes width 0 give -1, which refuses even an empty name.
    const int most = static_cast<int>(width) - 1;
    if (name.GetLength() <= most)
        return TRUE;
    MsgError("The %s file name %s is too long: %s holds %d characters at most.", what, name.GetString(), holder,
             most);
    return FALSE;
}

void MsgCannotOpenReadOnly(const CString& path)
{
    MsgError("Cannot open [%s]\nCheck it is not read-only", path.GetString());
}
