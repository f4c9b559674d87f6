#include "engine/audio/Microphone.h"
#include "support/OnlineTrio.h"
#include "support/SoundServer.h"

namespace {

/// Real games that talk to each other through the real server, each with the microphone that a test gives it.
using VoicePlay = OnlineTrio;

TEST_F(VoicePlay, PlayersAreHeardOnceTheyOptInAndOneWithoutAMicrophoneStillHears) {
    StartDrive();
    for (GameProcess* game : {&ali, &badr}) game->Await("voice", "-80 muted muted");
    ali.Ask("mic", "tone");
    badr.Ask("listen");
    EXPECT_EQ(badr.Await("heard", "silence").Ask("talks"), "no");

    ali.Tap("Microphone").Await("talks", "yes").AwaitSight("Microphone/Waves");
    EXPECT_EQ(badr.Ask("heard"), "silence");
    badr.Tap("Speaker").Await("voice", "0 muted open").Await("heard", "tone");
    badr.Tap("Players - Button").AwaitSight("Row 1/Waves").AwaitSight("Speaker/Waves");

    // Badr mutes Ali alone, and lets him be heard again.
    badr.Tap("Row 1/Voice").AwaitSight("Row 1/Muted").Await("heard", "silence");
    EXPECT_EQ(badr.Ask("sees", "Row 1/Waves"), "no");
    badr.Tap("Row 1/Voice").AwaitSight("Row 1/Waves").Await("heard", "tone");

    ali.Tap("Microphone");
    EXPECT_EQ(ali.Ask("talks"), "no");
    badr.Await("heard", "silence").Await("sees", "no", "Row 1/Waves");

    // Dana has no microphone: her tap leaves it muted, with one warning and a word on the screen, and she hears Ali
    // all the same.
    dana.Ask("mic", "none");
    dana.Ask("listen");
    JoinDunes(dana).Await("cars", "Ali Badr Dana");
    dana.Tap("Microphone").Await("logged", "1", "No microphone was found; voice chat can only listen.");
    dana.AwaitSight("No Microphone");  // said on the screen too, where the tap was
    dana.Await("voice", "-80 muted muted").Tap("Speaker");
    ali.Tap("Microphone");
    dana.Await("heard", "tone");
    EXPECT_EQ(dana.Ask("voice"), "0 muted open");
}

TEST_F(VoicePlay, ARefusedPermissionLeavesTheMicrophoneMutedAndTheNextTapAsksAgain) {
    StartDrive();
    ali.Ask("mic", "tone");
    ali.Ask("mic", "deny");
    for (const char* asked : {"1", "2"}) {
        ali.Tap("Microphone").Await("logged", asked, "Mic permission DENIED.").AwaitSight("Microphone/Muted");
        ali.Await("voice", "-80 muted muted");
    }
}

/// The sound server comes before the games, so that they capture from it.
struct OwnSoundServer {
    SoundServer sound;
};

class RealCaptureVoicePlay : public OwnSoundServer, public VoicePlay {};

TEST_F(RealCaptureVoicePlay, AToneCapturedThroughTheSoundServerIsHeardInTheOtherGame) {
    ASSERT_EQ(sound.Problem(), "") << "the test's own sound server (pulseaudio, in the package list) must start";
    ASSERT_TRUE(Microphone::Open()) << "OpenAL opened no capture device on the test's sound server";
    StartDrive();
    // Ali's game keeps its own microphone: whatever the sound server's silent output plays.
    sound.PlayTone(1900, 600);
    badr.Ask("listen");
    badr.Tap("Speaker").Await("voice", "0 muted open");
    EXPECT_EQ(badr.Ask("heard"), "silence");
    ali.Tap("Microphone").Await("talks", "yes");
    badr.Await("heard", "tone");
}

}  // namespace
