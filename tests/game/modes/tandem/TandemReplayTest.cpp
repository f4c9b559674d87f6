/*
 * Checks how recorded runs are written to disk as JSON and read back, including refused names,
 * failed writes, broken contents and packaged runs. Most tests go through the static functions of
 * TandemReplaySaver, which share one replay folder, and some put hand-made text into that folder
 * to get contents that a normal save would not give. The last test stays in memory and covers what
 * TandemGhost does to a run and asks of it before playback.
 */
#include <gmock/gmock.h>

#include "engine/platform/Files.h"
#include "game/modes/tandem/TandemGhost.h"
#include "game/modes/tandem/TandemReplaySaver.h"
#include "support/EngineTest.h"
#include "support/FaultyFileSystem.h"

namespace {

using namespace testing;
using TandemMode::TandemGhost;
using TandemMode::TandemReplaySaver;
using Frame = TandemReplaySaver::ReplayFrame;

constexpr const char* kTag = "[TandemReplaySaver]";

// Makes a run at 25 frames a second whose first frame is at 0.04 s. With the default speed, frame
// 9 has t = 0.4 and pz = 4. The four wheel values differ, so a changed order would be noticed.
std::vector<Frame> Frames(int count, float speed = 10.f) {
    std::vector<Frame> frames;
    for (int index = 0; index < count; ++index) {
        const float t = static_cast<float>(index + 1) / 25.f;
        frames.push_back({.t = t, .pz = speed * t, .steer = 0.25f, .wheelPitch = {0.5f, 1.f, 1.5f, 2.f}});
    }
    return frames;
}

// Swaps the first match only. If the text has no match, find returns npos and replace throws
// std::out_of_range, so a changed file format fails the test instead of leaving the text intact.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    return text.replace(text.find(from), from.size(), to);
}

class TandemReplays : public EngineTest {
protected:
    std::filesystem::path Folder() const { return TandemReplaySaver::ReplayFolder(); }

    void Write(const std::string& name, std::string_view text) const {
        files::WriteAtomically(Folder() / (name + ".json"), text);
    }

    // Wraps the members of a single frame in an otherwise valid file. In the format string a
    // doubled brace stands for one brace, and the innermost pair takes the members.
    static std::string FrameText(std::string_view members) {
        return fmt::format(R"({{"carIndex":0,"fps":25,"frameCount":1,"frames":[{{{}}}]}})", members);
    }
};

TEST_F(TandemReplays, ASavedRunLoadsAsItWasRecordedAndASecondSaveReplacesIt) {
    // The count passed in is 80 but only 50 frames exist, and the file must hold the smaller
    // number.
    ASSERT_TRUE(TandemReplaySaver::Save(Frames(50), 80, 3, 25, "run"));
    auto loaded = TandemReplaySaver::Load("run");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->frameCount, 50);
    EXPECT_EQ(loaded->frames.size(), 50u);
    EXPECT_EQ(loaded->carIndex, 3);
    EXPECT_FLOAT_EQ(loaded->frames[9].pz, Frames(50)[9].pz);
    EXPECT_THAT(loaded->frames[9].wheelPitch, ElementsAre(0.5f, 1.f, 1.5f, 2.f));
    // One compact object, its members in their fixed order.
    const std::string text = files::Read(Folder() / "run.json");
    EXPECT_THAT(text, StartsWith(R"({"carIndex":3,"fps":25,"frameCount":50,"frames":[{"t":0.04,"px":0,)"));

    ASSERT_TRUE(TandemReplaySaver::Save(Frames(20), 20, 1, 25, "run"));
    EXPECT_EQ(TandemReplaySaver::Load("run")->frameCount, 20);
    // The second save leaves one entry, listed without its extension. Once it is deleted, a
    // further load or delete finds nothing and returns false.
    EXPECT_THAT(TandemReplaySaver::GetSavedReplays(), ElementsAre("run"));
    EXPECT_TRUE(TandemReplaySaver::Delete("run"));
    EXPECT_FALSE(TandemReplaySaver::Load("run"));
    EXPECT_FALSE(TandemReplaySaver::Delete("run"));
}

TEST_F(TandemReplays, ANameThatCouldLeaveTheFolderIsRefusedAndTouchesNothing) {
    // A real file outside the replay folder, for the path names below to aim at; its contents are
    // compared at the end.
    const auto registry = DataFolder() / "SaveSlots" / "AccountSlots.json";
    files::WriteAtomically(registry, "{}");
    // The third name has a null character after "run". The explicit length of 8 keeps it and what
    // follows; without it the string would end at the null and be the plain name "run".
    for (const std::string& name : {std::string("../SaveSlots/AccountSlots"),
                                    std::string("..\\SaveSlots\\AccountSlots"), std::string("run\0../x", 8)}) {
        SCOPED_TRACE(name);
        const int before = LogWatcher::Count("Refused the replay name");
        EXPECT_FALSE(TandemReplaySaver::Save(Frames(20), 20, 0, 25, name));
        EXPECT_FALSE(TandemReplaySaver::Load(name));
        EXPECT_FALSE(TandemReplaySaver::Delete(name));
        // Saving, loading and deleting each log one refusal, hence three more for every name.
        EXPECT_EQ(LogWatcher::Count("Refused the replay name"), before + 3);
    }
    EXPECT_EQ(files::Read(registry), "{}");
    EXPECT_THAT(TandemReplaySaver::GetSavedReplays(), IsEmpty());
}

TEST_F(TandemReplays, AFailedWriteIsReportedAndKeepsTheOldRun) {
    ASSERT_TRUE(TandemReplaySaver::Save(Frames(20), 20, 0, 25, "run"));
    for (const Fault fault : {Fault::IoError, Fault::FullDisk}) {
        // The faulty disk lasts for one pass of the loop, so the load after the loop reads through
        // the normal file system and must still find the 20 old frames.
        const FaultyFileSystem disk(DataFolder(), fault, 1);
        const int before = LogWatcher::Count("Failed to save replay");
        EXPECT_FALSE(TandemReplaySaver::Save(Frames(40), 40, 0, 25, "run"));
        EXPECT_EQ(LogWatcher::Count("Failed to save replay"), before + 1);
    }
    EXPECT_EQ(TandemReplaySaver::Load("run")->frameCount, 20);
    EXPECT_FALSE(TandemReplaySaver::Save({}, 10, 0, 25, "empty"));
}

TEST_F(TandemReplays, ABrokenFileGivesOneWarningAndCountsAsMissing) {
    // Each text breaks one rule. In "over" the count says 120 while 100 frames are there; in "far"
    // and "when" the numbers are beyond the range of a float, which ends near 3.4e38.
    const struct {
        const char* name;
        std::string text;
        const char* warning;
    } cases[] = {
        {"cut", R"({"carIndex":0,"fps":25,"frameCount":1,"frames":[{"t":0.04,"px")", "Corrupt replay ignored from"},
        {"over",
         Replaced(TandemReplaySaver::Serialize(Frames(100), 100, 0, 25), "\"frameCount\":100", "\"frameCount\":120"),
         "frameCount exceeds available frames."},
        {"zero", R"({"carIndex":0,"fps":25,"frameCount":0,"frames":[{"t":0.04}]})", "' is empty."},
        {"bare", R"({"carIndex":0,"fps":25,"frameCount":3})", "' has no frame data."},
        {"far", FrameText(R"("t":0.04,"px":1e39)"), "Corrupt replay ignored from"},
        {"when", FrameText(R"("t":-1e300,"px":1)"), "Corrupt replay ignored from"},
        {"typed", FrameText(R"("t":"soon")"), "Corrupt replay ignored from"},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.name);
        Write(broken.name, broken.text);
        // Counting both the tag and the expected text proves that the file gave one message and
        // that it was the right one.
        const int before = LogWatcher::Count(kTag);
        const int named = LogWatcher::Count(broken.warning);
        EXPECT_FALSE(TandemReplaySaver::Load(broken.name));
        EXPECT_EQ(LogWatcher::Count(kTag), before + 1);
        EXPECT_EQ(LogWatcher::Count(broken.warning), named + 1);
    }
    // A missing file and a blank name also load as nothing.
    EXPECT_FALSE(TandemReplaySaver::Load("nowhere"));
    EXPECT_FALSE(TandemReplaySaver::Load("  "));
}

TEST_F(TandemReplays, MissingMembersReadAsNothingAndBadWheelValuesAsZero) {
    // The same 1e39 that spoils a whole file as a position is read as zero in steer and in a wheel
    // value. The wheel list keeps its length of two, so the good 0.5 stays in its place.
    Write("loose", FrameText(R"("t":0.04,"px":2,"rx":0,"ry":0,"rz":0,"rw":0,"steer":1e39,"wheelPitch":[1e39,0.5])"));
    const auto loaded = TandemReplaySaver::Load("loose");
    ASSERT_TRUE(loaded);
    const Frame& frame = loaded->frames.front();
    EXPECT_EQ(frame.px, 2.f);
    EXPECT_EQ(frame.py, 0.f);
    // Four zeros describe no rotation, so the frame gets the neutral one instead.
    EXPECT_EQ(Quat(frame.rw, frame.rx, frame.ry, frame.rz), math::kNoRotation);
    EXPECT_EQ(frame.steer, 0.f);
    EXPECT_THAT(frame.wheelPitch, ElementsAre(0.f, 0.5f));
    EXPECT_FALSE(frame.handbrake);
    EXPECT_THAT(frame.wheelSpeed, IsEmpty());
}

TEST_F(TandemReplays, APackagedRunWinsOverThePlayersOfTheSameNameAndOutlastsItsDeletion) {
    Write("tandem_stage_1", TandemReplaySaver::Serialize(Frames(20), 20, 0, 25));
    // The player's file has 20 frames, so a count above 1000 can only come from the packaged run.
    // The first delete removes the player's file, the second finds none, and the packaged run
    // still loads but is not listed.
    EXPECT_GT(TandemReplaySaver::Load("tandem_stage_1")->frameCount, 1000);
    EXPECT_TRUE(TandemReplaySaver::Delete("tandem_stage_1"));
    EXPECT_FALSE(TandemReplaySaver::Delete("tandem_stage_1"));
    EXPECT_TRUE(TandemReplaySaver::Load("tandem_stage_1"));
    EXPECT_THAT(TandemReplaySaver::GetSavedReplays(), IsEmpty());
}

TEST(TandemGhostRun, AStandingStartIsCutToFiveFramesBeforeTheCarMoves) {
    // Builds 60 frames that stand at zero for the given number and then move one metre a frame;
    // the cut is made in place.
    const auto run = [](int standing) {
        TandemReplaySaver::ReplayFile file{.frameCount = 60};
        for (int index = 0; index < 60; ++index) {
            const float moved = index < standing ? 0.f : static_cast<float>(index - standing + 1);
            file.frames.push_back({.t = index / 25.f, .pz = moved});
        }
        TandemGhost::SkipStandingStart(file);
        return file;
    };
    const auto late = run(40);
    // With 40 standing frames the first move is at index 40. Five frames before it are kept, so 35
    // go, 25 remain, and the first move lands at index 5. With three standing frames there is
    // nothing to cut.
    EXPECT_EQ(late.frameCount, 60 - 35);
    EXPECT_EQ(late.frames.size(), 25u);
    EXPECT_EQ(late.frames[5].pz, 1.f);
    EXPECT_EQ(run(3).frameCount, 60);

    // A usable run needs at least ten frames, and its count may not exceed the frames it holds: 9
    // of 9 fails, 10 of 10 passes, 11 of 10 fails.
    TandemReplaySaver::ReplayFile nine{.frameCount = 9, .frames = std::vector<Frame>(9)};
    EXPECT_FALSE(TandemGhost::IsReplayUsable(&nine));
    nine.frames.resize(10);
    nine.frameCount = 10;
    EXPECT_TRUE(TandemGhost::IsReplayUsable(&nine));
    nine.frameCount = 11;
    EXPECT_FALSE(TandemGhost::IsReplayUsable(&nine));
}

}  // namespace
