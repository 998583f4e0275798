/*
 * Checks that FileZrv keeps its own modified flag and passes each change to the document host, if
 * there is one.
 */
#include "data/FileZrv.h"
#include "tests/support/FakeDocHost.h"

#include <gtest/gtest.h>

TEST(FileZrv, BeforeTheDocumentExistsOnlyTheFlagChanges)
{
    ASSERT_EQ(GetDocHost(), nullptr);
    FileZrv f;
    f.SetModified(1);
    EXPECT_EQ(f.modified, 1);
    EXPECT_TRUE(f.path.IsEmpty());
    EXPECT_EQ(f.loaded, 0);
}

TEST(FileZrv, ClearingOneObjectLeavesTheDocumentModifiedWhileAnotherIs)
{
    tktest::FakeDocHost doc;
    FileZrv game, equipment;
    doc.watched = {[&] { return game.modified != 0; }, [&] { return equipment.modified != 0; }};
    game.SetModified(1);
    equipment.SetModified(1);
    game.SetModified(0);
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(doc.calls.back(), "UpdateTitle");
    EXPECT_EQ(doc.calls[doc.calls.size() - 2], "SetModifiedFlag(0)");
    equipment.SetModified(0);
    EXPECT_FALSE(doc.modified);
    // Four SetModified calls, each making two document calls: the flag first, then the title.
    EXPECT_EQ(doc.calls.size(), 8u);
}
