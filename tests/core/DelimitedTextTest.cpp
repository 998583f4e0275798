// Fields of ';' and ',' separated text files: quoted for readers that know quoting, their
// separators and line breaks written as another character for readers that do not.
#include "core/DelimitedText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

TEST(DelimitedText, AQuotedFieldComesBackWholeBetweenItsNeighbours)
{
    const struct {
        const char* text;
        const char* separators;
        char separator;
        const char* written;
    } cases[] = {
        {"Kursk", ";", ';', "Kursk"},
        {"", ";", ';', ""},
        {"Kursk; the pincer", ";", ';', "\"Kursk; the pincer\""},
        {"\"Iron\" Brigade", ";", ';', "\"\"\"Iron\"\" Brigade\""},
        {"two\nlines", ";", ';', "\"two\nlines\""},
        {"ends in CR\r", ";", ';', "\"ends in CR\r\""},
        {"a,b", ";", ';', "a,b"},
        {"a,b", ";,", ',', "\"a,b\""},
        {"a;b", ";,", ',', "\"a;b\""},
        {"\"", ";", ';', "\"\"\"\""},
    };
    for (const auto& c : cases) {
        const CString field = CsvField(c.text, c.separators);
        EXPECT_EQ(field, CString(c.written)) << c.text;
        const std::string sep(1, c.separator);
        const std::string line = "first" + sep + field.str() + sep + "last";
        // Without its line break the text still reads back: the break is kept inside the quotes.
        const std::vector<CString> fields = SplitCsvLine(line, c.separator);
        ASSERT_EQ(fields.size(), 3u) << line;
        EXPECT_EQ(fields[0], CString("first"));
        EXPECT_EQ(fields[1], CString(c.text)) << line;
        EXPECT_EQ(fields[2], CString("last"));
    }
}

TEST(DelimitedText, LinesTypedByHandReadAsTheyStand)
{
    const struct {
        const char* line;
        std::vector<const char*> fields;
    } cases[] = {
        {"1; Guards; comment", {"1", " Guards", " comment"}},
        {"1; \"Guards; 1st\"; comment", {"1", "Guards; 1st", " comment"}},
        {"1; Tiger \"Iron\"; x", {"1", " Tiger \"Iron\"", " x"}},
        {"1;\"open", {"1", "open"}},
        {"1;;", {"1", "", ""}},
    };
    for (const auto& c : cases) {
        const std::vector<CString> fields = SplitCsvLine(c.line);
        ASSERT_EQ(fields.size(), c.fields.size()) << c.line;
        for (size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(fields[i], CString(c.fields[i])) << c.line << " field " << i;
    }
}

TEST(DelimitedText, PlainFieldWritesSeparatorsAndLineBreaksAsTheReplacement)
{
    const struct {
        const char* text;
        const char* separators;
        char replacement;
        const char* written;
    } cases[] = {
        {"Kursk", ";", ',', "Kursk"},
        {"Kursk; the pincer", ";", ',', "Kursk, the pincer"},
        {"a|b\tc;d", ";|\t", ',', "a,b,c,d"},
        {"two\r\nlines", ";", ' ', "two  lines"},
        {"\"quoted\"", ";", ',', "\"quoted\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainField(c.text, c.separators, c.replacement), CString(c.written)) << c.text;
}

// The game splits its tables the way strtok does: ";;" is one separator. A line of fields
// written by GameTableField keeps every column where the game looks for it, whatever the
// fields hold (empty ones, separators, line breaks).
TEST(DelimitedText, GameTableFieldsKeepTheirColumnsInTheGamesSplit)
{
    const std::vector<std::vector<CString>> lines = {
        {"Efile1", "war.xcam", "The War", "  5", "  8", " 1944", "ww2", "Someone", "Efile1\\"},
        {"Efile1", "war.xcam", "", "  5", "", " 1944", "", "", "Efile1\\"},
        {"", ";", ";;", "a;b", "two\nlines", "\r\n", "", "x", ""},
    };
    for (const auto& fields : lines) {
        std::string line;
        for (size_t i = 0; i < fields.size(); ++i)
            line += GameTableField(fields[i], ";", ',').str() + (i + 1 < fields.size() ? ";" : "");
        std::vector<std::string> columns;
        for (char* t = std::strtok(line.data(), ";"); t; t = std::strtok(nullptr, ";"))
            columns.emplace_back(t);
        ASSERT_EQ(columns.size(), fields.size()) << line;
        for (size_t i = 0; i < fields.size(); ++i)
            if (!fields[i].IsEmpty() && fields[i].Find(';') < 0 && fields[i].Find('\n') < 0)
                EXPECT_EQ(columns[i], fields[i].str()) << "column " << i << " of " << line;
    }
}
