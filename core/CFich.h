#pragma once
// One buffered file stream with the name of its file, closed when the object goes away, with
// the program's messages when an open fails.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdio>

class CFich {
public:
    CFich() = default;
    virtual ~CFich();
    CFich(const CFich&) = delete;
    CFich& operator=(const CFich&) = delete;

    // mode as for plat::FOpen ("rt", "rb", "wt", ...). With report set a failure shows
    // "Cannot open [%s]" for a reading mode, "Error on creating [%s]" for any other.
    BOOL OpenFile(const char* name, const char* mode, BOOL report);
    // The next line, newline kept, at most size - 1 characters; null at the end.
    char* GetLine(char* buffer, int size);
    BOOL Eof() const;
    void Close();

    FILE* GetStream() const { return m_stream; }
    const CString& GetFileName() const { return m_fileName; }

private:
    FILE* m_stream = nullptr;
    CString m_fileName;
};
