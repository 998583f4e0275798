// The batch updater: scenarios loaded beside the current game, changed and written back in
// place.
#include "GameFileFixture.h"
#include "tests/support/FakeBatchWriter.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> FileBytes(const CString& path)
{
    std::vector<uint8_t> b;
    plat::ReadWholeFile(path, b);
    return b;
}

// The images of the program-wide unit records.
std::vector<uint8_t> ProgramUnitImages()
{
    std::vector<uint8_t> out(kUnitSlots * kUnitImageSize);
    for (int i = 0; i < kUnitSlots; ++i)
        theUnitArray[i].GetImage(out.data() + i * kUnitImageSize);
    return out;
}

} // namespace

class CScenFileBatch : public GameFileTest {
protected:
    // The current game holds units of its own that a batch must not reach.
    void FillCurrentGame()
    {
        theGame.unitCount = 3;
        for (int i = 1; i <= 3; ++i) {
            theGame.units[i].eqpCode = static_cast<uint16_t>(40 + i);
            theGame.units[i].x = static_cast<int16_t>(i * 7);
        }
        theGame.AddUnitName("Current", &theGame.units[2]);
    }
};

TEST_F(CScenFileBatch, ShorterSaveLeavesExactlyTheNewFileAndNeverTouchesTheCurrentGame)
{
    FillCurrentGame();
    const std::vector<uint8_t> currentUnits = ProgramUnitImages();
    const auto currentNames = theGame.unitNames;

    CScenFile big;
    gamefile::BuildSmallScenario(big, 40);
    big.title = std::string(3000, 't').c_str();
    const CString file = WriteScenario(big, "batch.xscn");
    const size_t oldSize = FileBytes(file).size();

    CScenFile batch;
    ASSERT_EQ(batch.BatchLoad(file), 1);
    EXPECT_EQ(batch.unitCount, 40);
    EXPECT_NE(batch.units, theUnitArray);
    EXPECT_EQ(batch.path, file);
    // The change: fewer units and a short title.
    batch.unitCount = 5;
    batch.title = "short";
    tktest::FakeBatchWriter writer({file});
    ASSERT_EQ(batch.BatchSave(writer, file), 1);
    EXPECT_EQ(writer.Written(), std::vector<CString>{file});

    const std::vector<uint8_t> now = FileBytes(file);
    EXPECT_LT(now.size(), oldSize);
    EXPECT_EQ(now, gamefile::ScenarioBytes(batch));
    CScenFile check;
    ASSERT_EQ(check.BatchLoad(file), 1);
    EXPECT_EQ(check.unitCount, 5);
    EXPECT_EQ(check.title, "short");

    EXPECT_EQ(ProgramUnitImages(), currentUnits);
    EXPECT_EQ(theGame.unitNames, currentNames);
    EXPECT_EQ(theGame.unitCount, 3);
}

TEST_F(CScenFileBatch, SecondLoadReplacesTheFirstUnits)
{
    CScenFile a;
    gamefile::BuildSmallScenario(a, 6);
    const CString first = WriteScenario(a, "one.xscn");
    CScenFile b;
    gamefile::BuildSmallScenario(b, 2, "two");
    const CString second = WriteScenario(b, "two.xscn");

    CScenFile batch;
    ASSERT_EQ(batch.BatchLoad(first), 1);
    ASSERT_EQ(batch.BatchLoad(second), 1); // the first array is freed (a leak or a reuse shows under ASan)
    EXPECT_EQ(batch.unitCount, 2);
    EXPECT_EQ(batch.path, second);
    EXPECT_EQ(gamefile::ScenarioBytes(batch), FileBytes(second));
}

TEST_F(CScenFileBatch, OldVersionIsWrittenAtTheCurrentVersionWithItsKind)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s);
    std::vector<uint8_t> bytes = gamefile::ScenarioBytes(s);
    // From version 24 on the data block has one size: a version 24 file differs in its header.
    std::memcpy(bytes.data(), "Halvard 0024-1", 14);
    dir.Write("SCENARIO/old.xscn", gamefile::AsString(bytes));
    const CString file = dir / "SCENARIO/old.xscn";

    CScenFile batch;
    ASSERT_EQ(batch.BatchLoad(file), 1);
    EXPECT_EQ(batch.version, 24);
    tktest::FakeBatchWriter writer({file});
    ASSERT_EQ(batch.BatchSave(writer, file), 1);
    const std::vector<uint8_t> now = FileBytes(file);
    EXPECT_EQ(std::string(now.begin(), now.begin() + 14), "Halvard 0027-1");
    EXPECT_TRUE(std::equal(now.begin() + 14, now.end(), bytes.begin() + 14, bytes.end()));
}

TEST_F(CScenFileBatch, RefusalsAndFailedWrites)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s);
    const CString file = WriteScenario(s, "ref.xscn");
    dir.Write("SCENARIO/old.scn", "old game scenario");
    CScenFile batch;

    EXPECT_EQ(batch.BatchLoad(dir / "SCENARIO/old.scn"), 0);
    EXPECT_EQ(batch.BatchLoad(dir / "SCENARIO/none.xscn"), 0);
    EXPECT_EQ(batch.BatchLoad(CString()), 0);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Error\nBatch updater can only be used with XSCN files\n"}));

    ASSERT_EQ(batch.BatchLoad(file), 1);
    ui.boxes.clear();
    tktest::FakeBatchWriter writer({file, dir / "SCENARIO/ref.scn", dir / "SCENARIO/new.xscn"});
    EXPECT_EQ(batch.BatchSave(writer, dir / "SCENARIO/ref.scn"), 0);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Error\nCUpdaterScnFile can only be used with XSCN files\n"}));
    // The save never makes a file.
    ui.boxes.clear();
    EXPECT_EQ(batch.BatchSave(writer, dir / "SCENARIO/new.xscn"), 0);
    EXPECT_FALSE(plat::FileExists(dir / "SCENARIO/new.xscn"));
    EXPECT_TRUE(ui.boxes.empty());

    // A full disk: the old scenario stays byte for byte, and the failure is told.
    const std::vector<uint8_t> before = FileBytes(file);
    batch.unitCount = 1;
    plat::SetAtomicCommitFailHook(FailEveryCommit);
    EXPECT_EQ(batch.BatchSave(writer, file), 0);
    plat::SetAtomicCommitFailHook(nullptr);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Error on creating [" + std::string(file.GetString()) + "]"}));
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_TRUE(writer.Written().empty()) << "nothing was written: nothing is to be read again";

    // A file the tool's bracket was not opened over is never written, nor a file after the
    // bracket's question was cancelled.
    ui.boxes.clear();
    tktest::FakeBatchWriter other({dir / "SCENARIO/other.xscn"});
    EXPECT_EQ(batch.BatchSave(other, file), 0);
    tktest::FakeBatchWriter cancelled({file}, false);
    EXPECT_EQ(batch.BatchSave(cancelled, file), 0);
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_TRUE(other.Written().empty());
}
