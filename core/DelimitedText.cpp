/*
 * Turns text into single columns of a separated line and cuts such a line back into columns. The
 * writing functions share one test for characters that would end a column or a line: one puts the
 * text between quotes, the others overwrite those characters. The splitter undoes the quoting in a
 * single pass and keeps nothing between calls.
 */
#include "core/DelimitedText.h"

#include <cstring>
#include <string>

namespace {

bool Breaks(char c, const char* separators)
{
    // strchr also finds the zero that ends separators, so a zero byte in the text is ruled out
    // first or it would count as a separator.
    return c == '\n' || c == '\r' || (c != '\0' && std::strchr(separators, c) != nullptr);
}

} // namespace

CString CsvField(const CString& text, const char* separators)
{
    const std::string& s = text.str();
    bool quote = false;
    for (const char c : s)
        quote = quote || c == '"' || Breaks(c, separators);
    if (!quote)
        return text;
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return CString(std::move(out));
}

CString PlainField(const CString& text, const char* separators, char replacement)
{
    std::string out = text.str();
    for (char& c : out)
        if (Breaks(c, separators))
            c = replacement;
    return CString(std::move(out));
}

CString GameTableField(const CString& text, const char* separators, char replacement)
{
    return text.IsEmpty() ? CString(" ") : PlainField(text, separators, replacement);
}

std::vector<CString> SplitCsvLine(std::string_view line, char separator)
{
    std::vector<CString> fields;
    std::string field;
    // A quote opens a quoted part only as the field's first character after its blanks: a name
    // typed by hand with a quote inside it is taken as it stands.
    bool quoted = false;
    bool opened = false;
    // For example, a;"b;""c" gives two fields, a and b;"c.
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                field += line[++i];
            else
                quoted = false;
        } else if (c == '"' && !opened && field.find_first_not_of(" \t") == std::string::npos) {
            field.clear();
            quoted = opened = true;
        } else if (c == separator) {
            fields.emplace_back(std::move(field));
            field.clear();
            opened = false;
        } else {
            field += c;
        }
    }
    // No separator follows the last field, so it is added here; an empty line gives one empty
    // field.
    fields.emplace_back(std::move(field));
    return fields;
}
