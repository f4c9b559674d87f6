/*
 * Plays the game as a room's master against scripted peers, and checks what its player list,
 * banners, name tags and voice chat show and let be heard. The fixture's constructor hosts the
 * room, lets one peer in as actor 2 and starts the drive, so a test begins on the road with the
 * list open. Peers send raw requests, and Deliver waits until the game has taken them in, which
 * has to happen before their effect is checked. Voice tests send a known tone through Speak or an
 * injected microphone, then measure loudness and pitch or count the frames that reach the peer.
 */
#include <numbers>
#include <thread>

#include "content/cars/Cars.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/VoiceCodec.h"
#include "engine/platform/Permissions.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/online/NetworkSync.h"
#include "game/online/players/NameSyncer.h"
#include "game/online/voice/VoiceManager.h"
#include "game/shell/session/GameManager.h"
#include "net/rooms/Client.h"
#include "support/AudioRecorder.h"
#include "support/LogWatcher.h"
#include "support/OnlineGame.h"
#include "support/RawRoomPeer.h"

namespace {

using namespace rooms;

/// The game as the master of a drive, and players of the tests' own who say what no game of ours would say.
class DrivePlayerList : public testing::Test {
protected:
    // The first view in the block of actor 2, the peer. Nothing stands there until a test sends a
    // Spawn for it, so NameTag and NameSlice must not be called earlier.
    static constexpr ViewId kCar = 2 * kViewsPerActor + 1;

    // The order fixes the actor numbers: the game enters first and is row 1, the peer joins next
    // and is row 2. The drive starts only after 2/4 shows, so the peer is in the room by then.
    DrivePlayerList() {
        game.StartInGarage();
        online.EnterLobby();
        game.Tap("New Room").Type("Room Name", "Dunes").Tap("online.players/Next").Type("New Code", "7351");
        game.Tap("Create").AwaitSight("Waiting Room");
        peer.emplace(OnlineGame::ServerPort()).Join("Dunes", "Faisal", "7351");
        online.Wait([&] { return game.Sees("2/4"); });
        game.Tap("online.start");
        online.Wait([] { return GameManager::Instance() && GameManager::Instance()->car; });
        game.Tap("Players - Button").AwaitSight("Row 2/Faisal");
    }

    /// Waits until the game has had all that the peer sent, whose nickname stays `nickname`.
    void Deliver(RawRoomPeer& sender, std::string nickname = "Faisal") {
        // A new number for each call keeps the mark of an earlier call from ending the wait too
        // soon. The mark goes out after the sender's other requests, and its request carries the
        // nickname too: a test that emptied the name has to pass an empty one here, or the default
        // would put it back.
        const int32_t mark = ++marks;
        sender.Send(request::SetPlayer{std::move(nickname), {{"Mark", mark}}});
        sender.Settle();
        online.Wait([&] {
            return std::ranges::any_of(Client::Get().CurrentRoom()->players, [&](const Player* player) {
                const int32_t* seen = player->Property<int32_t>("Mark");
                return seen && *seen == mark;
            });
        });
    }

    const Label& NameTag() const {
        const Object& car = Client::Get().FindView(kCar)->GetObject();
        return *car.FindDescendant("nameText")->Get<Label>();
    }

    // A stream addresses a part of the car by its place among the observed components, so the
    // index is looked up rather than fixed. Inactive parts count as well; leaving them out would
    // shift the places behind them.
    uint8_t NameSlice() const {
        const Object& car = Client::Get().FindView(kCar)->GetObject();
        const std::vector<Observed*> parts = car.GetAllInChildren<Observed>(Search::IncludeInactive);
        const auto found = std::ranges::find_if(parts, [](Observed* part) { return dynamic_cast<NameSyncer*>(part); });
        return static_cast<uint8_t>(found - parts.begin());
    }

    /// The peer's car in front of the game's.
    void SpawnPeerCar() {
        // Only voices are listened to.
        audio::SetGroupVolume(AudioGroup::Effects, 0);
        audio::SetGroupVolume(AudioGroup::Music, 0);
        const Object& own = *GameManager::Instance()->car;
        peer->Send(request::Spawn{kCar, cars::DrivingForm(7).name, own.TransformPoint({-4.f, 0, 9}), own.Rotation()});
        Deliver(*peer);
        // Two synced cars are the game's own and the peer's.
        online.Wait([] { return scene::FindAll<NetworkSync>().size() == 2; });
    }

    /// The peer speaks a tone for `seconds`, a frame every 20 ms, with `extra` sent beside each frame.
    void Speak(double seconds, const std::function<void(std::uint16_t)>& extra = {}) {
        std::array<float, voice::kFrameSamples> frame{};
        // At 20 ms a frame, half a second makes 25 frames. The sequence and the tone's sample
        // count live in the fixture, so a second call goes on where the first ended, with no
        // repeated sequence number and no jump in the wave.
        for (int count = 0; count < seconds / voice::kFrameSeconds; ++count, ++sequence) {
            for (int i = 0; i < voice::kFrameSamples; ++i, ++toneSample) {
                frame[i] = 0.3f * std::sin(2 * std::numbers::pi * kTone * toneSample / voice::kSampleRate);
            }
            const auto packet = encoder.Encode(frame);
            peer->Send(request::Speak{sequence, Bytes(packet.begin(), packet.end())});
            if (extra) extra(sequence);
            peer->Settle();
            // Game time moves on by one frame for each frame sent, so the sound is played at the
            // pace at which it arrives.
            game.RunFor(voice::kFrameSeconds);
        }
    }

    static constexpr double kTone = 1900;  ///< Hz, which no engine or tyre makes

    /// A microphone that hears the tone for as long as the test lasts.
    static void InjectTone() {
        // The opener builds a fresh minute of tone whenever a microphone is opened. It has to be
        // in place before the tap that unmutes.
        Microphone::UseOpener([] {
            std::vector<float> tone(60 * voice::kSampleRate);
            for (size_t i = 0; i < tone.size(); ++i)
                tone[i] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * kTone * i / voice::kSampleRate));
            return std::make_unique<InjectedMicrophone>(std::move(tone));
        });
    }

    static bool LocalTalks() {
        const bool* talking = Client::Get().LocalPlayer().Property<bool>(VoiceManager::PROP_TALK);
        return talking && *talking;
    }

    // Counts what has come since the peer joined, so tests compare two readings instead of
    // expecting a fixed number.
    size_t FramesHeardByPeer() {
        peer->Settle();
        return peer->Received<notice::Spoken>().size();
    }

    GameDriver game;
    // Holds a reference to the game and so is declared after it; members are destroyed in reverse
    // order, the peer before the session and the session before the game.
    OnlineGame online{game};
    std::optional<RawRoomPeer> peer;
    voice::Encoder encoder;
    std::uint16_t sequence = 0;
    long toneSample = 0;
    int32_t marks = 0;
};

TEST_F(DrivePlayerList, ARowFallsBackToTheActorAndShowsNoScoreThatIsNoNumber) {
    // A name of nothing but spaces counts as no name, and with the nickname empty too the row is
    // left with the actor number. The score is a vector, which shows as 0.
    peer->Send(request::SetPlayer{"", {{"PlayerName", "   "}, {"Score", glm::vec3(5.f)}}});
    Deliver(*peer, "");
    EXPECT_TRUE(game.Sees("Row 2/Player 2"));
    EXPECT_EQ(game.TextOf("Row 2/Score"), "0");

    peer->Send(request::SetPlayer{"", {{"PlayerName", "<b>Faisal"}, {"Score", int32_t{1250}}}});
    Deliver(*peer, "");
    // The tag is shown as typed, not taken as markup.
    EXPECT_TRUE(game.Sees("Row 2/<b>Faisal"));
    EXPECT_EQ(game.TextOf("Row 2/Score"), "1250");
    EXPECT_EQ(game.TextOf("Row 1/Score"), "0");
}

TEST_F(DrivePlayerList, OnlyTheLastBannerShowsAndItHidesTwoSecondsAfterItCame) {
    RawRoomPeer late(OnlineGame::ServerPort());
    late.Join("Dunes", "Noura", "7351");
    online.Wait([&] { return game.Sees("Player Banners/Noura"); });
    EXPECT_TRUE(game.Sees("players.joined"));
    EXPECT_TRUE(game.Sees("3/4"));

    game.RunFor(1);
    peer->Send(request::LeaveRoom{});
    online.Wait([&] { return game.Sees("Player Banners/Faisal"); });
    EXPECT_TRUE(game.Sees("players.left"));
    EXPECT_FALSE(game.Sees("players.joined"));
    EXPECT_FALSE(game.Sees("Row 2"));
    EXPECT_TRUE(game.Sees("2/4"));

    // The first banner came at least 2.8 seconds ago by now, so a timer of its own still running
    // would have hidden the second one. The 0.3 seconds that follow bring the second to 2.1, just
    // past its two.
    game.RunFor(1.8);
    EXPECT_TRUE(game.Sees("players.left"));
    game.RunFor(0.3);
    EXPECT_FALSE(game.Sees("Player Banners/Faisal"));
}

TEST_F(DrivePlayerList, ANameTagIgnoresANameOfAnotherTypeAndLogsItOnce) {
    const Object& own = *GameManager::Instance()->car;
    peer->Send(request::Spawn{kCar, cars::DrivingForm(7).name, own.TransformPoint({-4.f, 0, 9}), own.Rotation()});
    Deliver(*peer);
    online.Wait([] { return scene::FindAll<NetworkSync>().size() == 2; });
    EXPECT_FALSE(own.FindDescendant("nameText")->IsActive());
    EXPECT_TRUE(NameTag().GetObject().IsActive());

    // A proper name goes first, so that there is a known text for the forgeries to leave
    // untouched.
    peer->Send(request::Stream{kCar, {{NameSlice(), {"فيصل"}}}});
    Deliver(*peer);
    EXPECT_EQ(NameTag().GetText(), "فيصل");

    // An int, a vector and an empty value arrive in turn, yet one line is logged in all, and it
    // names the int because that came first.
    for (const Value& forgery : {Value(int32_t{7}), Value(glm::vec3(1.f)), Value()}) {
        peer->Send(request::Stream{kCar, {{NameSlice(), {forgery}}}});
        Deliver(*peer);
    }
    EXPECT_EQ(NameTag().GetText(), "فيصل");
    EXPECT_EQ(LogWatcher::Count("[NameSyncer]"), 1);
    EXPECT_EQ(LogWatcher::Count("unexpected type: int"), 1);
}

TEST_F(DrivePlayerList, AnotherPlayerIsHeardOnlyOnceTheSpeakerIsOnAndNotWhileMuted) {
    AudioRecorder heard;
    SpawnPeerCar();
    peer->Send(request::JoinVoice{});
    const VoiceManager& voice = *VoiceManager::Instance();
    EXPECT_TRUE(voice.IsMyMicMuted());
    EXPECT_TRUE(voice.IsAllOthersMuted());
    EXPECT_EQ(voice.VoiceVolumeDb(), -80.f);
    EXPECT_TRUE(game.Sees("Microphone/Muted"));
    EXPECT_TRUE(game.Sees("Speaker/Muted"));

    Speak(0.5);
    EXPECT_LT(heard.Loudness(), 1e-4f);

    game.Tap("Speaker");
    EXPECT_EQ(voice.VoiceVolumeDb(), 0.f);
    // The first 0.2 seconds let the sound get going and are cleared away, so that the measurement
    // covers steady tone only.
    Speak(0.2);
    heard.Clear();
    Speak(0.6);
    EXPECT_NEAR(heard.Pitch(1500, 2300), kTone, 8);
    const float clean = heard.Loudness();
    EXPECT_GT(clean, 0.03f);

    // Talking lights the waves on the speaker's row and on the HUD.
    peer->Send(request::SetPlayer{"Faisal", {{"VT", true}}});
    Deliver(*peer);
    EXPECT_TRUE(game.Sees("Row 2/Waves"));
    EXPECT_TRUE(game.Sees("Speaker/Waves"));

    game.Tap("Row 2/Voice");
    Speak(0.2);
    heard.Clear();
    Speak(0.4);
    EXPECT_LT(heard.Loudness(), 1e-4f);
    // The peer's talking flag is still true, so it is the mute on the row that puts the waves out.
    EXPECT_FALSE(game.Sees("Row 2/Waves"));
    EXPECT_TRUE(game.Sees("Row 2/Muted"));
}

TEST_F(DrivePlayerList, NothingThatAHostileSpeakerSendsBreaksTheVoiceOfAnother) {
    AudioRecorder heard;
    SpawnPeerCar();
    peer->Send(request::JoinVoice{});
    game.Tap("Speaker");

    // Another player with a car sends garbage, repeats and wild sequences; a third, without a car, talks too.
    RawRoomPeer hostile(OnlineGame::ServerPort());
    const Actor actor = hostile.Join("Dunes", "Omar", "7351");
    const Object& own = *GameManager::Instance()->car;
    // The view comes from the actor number that Join returned, since a player's views lie in the
    // block of its own number.
    hostile.Send(request::Spawn{actor * kViewsPerActor + 1, cars::DrivingForm(3).name, own.TransformPoint({4.f, 0, 9}),
                                own.Rotation()});
    RawRoomPeer carless(OnlineGame::ServerPort());
    carless.Join("Dunes", "Noura", "7351");
    for (RawRoomPeer* other : {&hostile, &carless}) other->Send(request::JoinVoice{});
    // The sequence number and the length vary separately: 3 sends sequence 2931 (3 * 977) at the
    // full frame size, 4 sends its own number with 3 bytes, and 5 sends sequence 7, which returns
    // every third time.
    const auto garbage = [&](std::uint16_t at) {
        const std::uint16_t wild[] = {static_cast<std::uint16_t>(at * 977), at, 7};
        hostile.Send(request::Speak{wild[at % 3], Bytes(at % 2 ? kMaxVoiceFrame : 3, static_cast<std::uint8_t>(at))});
        carless.Send(request::Speak{at, Bytes(60, 0x42)});
    };

    Speak(0.2, garbage);
    heard.Clear();
    Speak(0.8, garbage);
    EXPECT_NEAR(heard.Pitch(1500, 2300), kTone, 8);
    EXPECT_GT(heard.Loudness(), 0.03f);
    EXPECT_TRUE(hostile.Settle());
    EXPECT_TRUE(carless.Settle());
}

TEST_F(DrivePlayerList, TheOwnRowSwitchesTheMicrophoneThatIsHeardAsTheHudDoes) {
    InjectTone();
    // The peer has to be in the voice chat itself, as it counts the frames that reach it.
    peer->Send(request::JoinVoice{});
    Deliver(*peer);
    EXPECT_TRUE(game.Sees("Row 1/Muted"));
    game.Tap("Row 1/Voice");
    game.RunFor(0.1);
    const VoiceManager& voice = *VoiceManager::Instance();
    EXPECT_FALSE(voice.IsMyMicMuted());
    EXPECT_TRUE(game.Sees("Microphone/Open"));
    online.Wait([&] { return FramesHeardByPeer() > 0; });
    const size_t first = FramesHeardByPeer();
    game.RunFor(0.1);
    EXPECT_TRUE(LocalTalks());
    EXPECT_TRUE(game.Sees("Row 1/Waves"));
    online.Wait([&] { return FramesHeardByPeer() > first; });

    game.Tap("Row 1/Voice");
    EXPECT_FALSE(LocalTalks());
    EXPECT_TRUE(voice.IsMyMicMuted());
    // What was on its way has arrived after a while of real time.
    const auto heardAfterAWhile = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return FramesHeardByPeer();
    };
    game.RunFor(0.2);
    const size_t last = heardAfterAWhile();
    // An open microphone would send about 20 frames in 0.4 seconds, so an unchanged count shows
    // that sending has stopped.
    game.RunFor(0.4);
    EXPECT_EQ(heardAfterAWhile(), last);
    EXPECT_TRUE(game.Sees("Microphone/Muted"));
}

TEST_F(DrivePlayerList, WithoutAMicrophoneOrItsPermissionTheMicrophoneStaysMutedAndATapTriesAgain) {
    Microphone::UseOpener([] { return nullptr; });
    const VoiceManager& voice = *VoiceManager::Instance();
    // The log line has to come once per tap, which shows that a failed try does not block the
    // next.
    for (int tap = 1; tap <= 2; ++tap) {
        game.Tap("Microphone");
        game.RunFor(0.2);
        EXPECT_TRUE(voice.IsMyMicMuted());
        EXPECT_EQ(LogWatcher::Count("[VoiceManager] No microphone was found; voice chat can only listen."), tap);
    }
    EXPECT_TRUE(game.Sees("Microphone/Muted"));

    // With a microphone present from here on, only the permission can keep it muted.
    InjectTone();
    platform::AnswerPermissionRequests(platform::Answer::Denied);
    game.Tap("Microphone");
    game.RunFor(0.2);
    EXPECT_TRUE(voice.IsMyMicMuted());
    EXPECT_EQ(LogWatcher::Count("Mic permission DENIED."), 1);

    platform::AnswerPermissionRequests(platform::Answer::NoAnswer);
    game.Tap("Microphone");
    game.RunFor(VoiceManager::kPermissionTimeout + 0.5);
    EXPECT_TRUE(voice.IsMyMicMuted());
    EXPECT_EQ(LogWatcher::Count("Mic permission timeout"), 1);
    EXPECT_TRUE(game.Sees("Microphone/Muted"));
}

TEST_F(DrivePlayerList, UnmutingOneOfTheMutedOthersUnmutesThemAllAndTheSwitchOutlivesTheRoom) {
    VoiceManager& voice = *VoiceManager::Instance();
    voice.SetPlayerMuted(2, false);
    EXPECT_FALSE(voice.IsAllOthersMuted());
    EXPECT_EQ(voice.VoiceVolumeDb(), 0.f);
    // Muting one player leaves the speaker on for the rest, so the tap that follows turns it off.
    // Had it gone off here, that tap would give 0 dB instead of -80.
    voice.SetPlayerMuted(2, true);
    EXPECT_TRUE(voice.IsPlayerMuted(2));
    game.Tap("Speaker");
    EXPECT_EQ(voice.VoiceVolumeDb(), -80.f);

    game.Tap("pause").Tap("pause.end").AwaitSight("Results/Continue");
    EXPECT_FALSE(voice.IsVoiceAvailable());
    EXPECT_TRUE(voice.IsAllOthersMuted());
    EXPECT_TRUE(voice.IsMyMicMuted());
}

}  // namespace
