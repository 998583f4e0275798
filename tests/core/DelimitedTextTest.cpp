// Fields of ';' and ',' separated text files: quoted for readers that know quoting, their
// separators and line breaks written as another character for readers that do not.
#include "core/DelimitedText.h"

#include <gtest/gtest.h>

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
