#pragma once
// The program's message boxes: questions, notices and errors, each in a printf form and a
// ready-text (Str) form. They never look at the "skip OK-only pop-ups" option: callers that
// honour it test the option themselves.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

BOOL MsgYesNo(const char* fmt, ...) TK_PRINTF(1, 2);
BOOL MsgYesNoStr(const CString& text);
int MsgYesNoCancel(const char* fmt, ...) TK_PRINTF(1, 2);
int MsgYesNoCancelStr(const CString& text);
// A line added under every Yes/No/Cancel question asked while it stands: the save question
// that comes before a batch tool says there what its No means. Nested notes: the innermost.
class CQuestionNote {
public:
    explicit CQuestionNote(const CString& line);
    ~CQuestionNote();
    CQuestionNote(const CQuestionNote&) = delete;
    CQuestionNote& operator=(const CQuestionNote&) = delete;

private:
    CString m_previous;
};
int MsgInfo(const char* fmt, ...) TK_PRINTF(1, 2);
int MsgInfoStr(const CString& text);
// The same box as MsgInfo; the program uses both names.
int MsgNotice(const char* fmt, ...) TK_PRINTF(1, 2);
int MsgNoticeStr(const CString& text);
int MsgError(const char* fmt, ...) TK_PRINTF(1, 2);
int MsgErrorStr(const CString& text);

void MsgErrorCreating(const CString& path);
void MsgNotFound(const CString& what);
void MsgCannotOpen(const CString& path);
void MsgCannotOpenReadOnly(const CString& path);

// The game keeps a file's bare name in a field of `width` bytes, the last one a zero. A name
// that does not fit would name a file that does not exist once cut, so it is refused with a
// box naming the limit: "The <what> file name <name> is too long: <holder> holds <n> characters
// at most." TRUE when the name fits.
BOOL FileNameFitsField(const CString& name, size_t width, const char* what, const char* holder);
