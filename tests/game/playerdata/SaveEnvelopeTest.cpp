/*
 * Checks the save envelope: its canonical JSON, its mapping to and from the game's record, its
 * validation and its ownership rules. A record goes through ToEnvelope, which hashes its progress,
 * then through SerializeEnvelope to text; DeserializeEnvelope, Validate and ToData lead back. The
 * hash ties these steps together, as equal progress must yield the same canonical text whatever
 * the order of its sets. EnvelopeWith supplies the validation tests with envelopes that are sound
 * apart from chosen members.
 */
#include <bit>
#include <cfloat>
#include <charconv>
#include <functional>
#include <thread>

#include <gmock/gmock.h>

#include "engine/core/Text.h"
#include "game/playerdata/InvalidDataError.h"
#include "game/playerdata/envelope/SaveCanonicalizer.h"
#include "game/playerdata/envelope/SaveOwnerGuard.h"
#include "game/playerdata/envelope/SaveProgressMapper.h"
#include "game/playerdata/envelope/SaveValidator.h"
#include "game/playerdata/json/FloatDigits.h"
#include "game/playerdata/json/SaveJson.h"
#include "support/SampleSaves.h"

namespace {

using namespace testing;
using namespace SaveCanonicalizer;
using SaveProgressMapper::ToData;
using SaveProgressMapper::ToEnvelope;

using Cases = std::vector<std::pair<std::string, std::string>>;

/// A valid envelope, but for the given members of its progress.
SaveEnvelopeV2 EnvelopeWith(const std::string& progressMembers) {
    // The change is made on the JSON rather than on the structure, so that nulls, unknown members
    // and text such as "NaN" can be put in as well.
    SaveValue json = SaveJson::Parse(SerializeEnvelope(SampleSaves::CloudCopy("user", 0)));
    const SaveValue changes = SaveJson::Parse("{" + progressMembers + "}");
    SaveValue::Members& progress = *json.Find("progress")->As<SaveValue::Members>();
    for (const SaveValue::Member& change : *changes.As<SaveValue::Members>()) {
        // The old member has to go first, because an object with two members of one name is
        // refused on reading.
        std::erase_if(progress, [&](const SaveValue::Member& member) { return member.name == change.name; });
        progress.push_back(change);
    }
    SaveEnvelopeV2 envelope = DeserializeEnvelope(SaveJson::Write(json));
    // Without a new hash, each altered envelope would also be reported for a hash that does not
    // match its progress.
    RefreshContentHash(envelope);
    return envelope;
}

TEST(CanonicalJson, SortsMembersSetsAndKeyedListsAsText) {
    // Names sort by UTF-16 units: the emoji begins with D83D and so precedes the full-width letter
    // at FF21, though its UTF-8 bytes would put it last. Numbers in sets and keys sort as text, so
    // 10 precedes 2 and car 12 precedes car 2, with null at the end. Integers too long for 64 bits
    // keep their digits.
    for (const auto& [given, canonical] : Cases{
             {R"({"car":1,"_d":2,"XP":3,"Ａ":4,"😀":5})", R"({"XP":3,"_d":2,"car":1,"😀":5,"Ａ":4})"},
             {R"({"plates":[10,2,0,-1],"carColors":["b","a"]})", R"({"carColors":["b","a"],"plates":[-1,0,10,2]})"},
             {R"({"x":{"cars":[{"a":0,"carId":2},null,{"a":1,"carId":12}]}})",
              R"({"x":{"cars":[{"a":1,"carId":12},{"a":0,"carId":2},null]}})"},
             {R"({"rims":[{"rimCategory":1,"rimId":2},{"rimCategory":1,"rimId":12}]})",
              R"({"rims":[{"rimCategory":1,"rimId":12},{"rimCategory":1,"rimId":2}]})"},
             {R"(["\u0001\n\"\\\/\u2028é\u0085"])", R"(["\u0001\n\"\\/\u2028é\u0085"])"},
             {"[0.1,1e15,0.30000000000000004,123456789012345678901]",
              "[0.1,1E+15,0.30000000000000004,123456789012345678901]"},
         }) {
        EXPECT_EQ(SerializeCanonical(SaveJson::Parse(given)), canonical);
    }
}

TEST(CanonicalJson, WritesFloatsWithSevenDigitsOrElseNine) {
    // Seven digits are used when they read back as the same float. For 1/3 they do not, so nine
    // are written; 12345678 would turn into 12345680 with seven. An exponent as large as the
    // number of digits, or below -4, switches to the E form. A whole number gets ".0", and minus
    // zero loses its sign.
    const std::pair<float, const char*> cases[] = {
        {0.8f, "0.8"},
        {200.f, "200.0"},
        {-0.f, "0.0"},
        {1e7f, "1E+07"},
        {2.5e-5f, "2.5E-05"},
        {1e-4f, "0.0001"},
        {12345678.f, "12345678.0"},
        {1.f / 3, "0.333333343"},
        {2147483648.f, "2.14748365E+09"},
        {-INFINITY, "\"-Infinity\""},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(SerializeCanonical({value}), text);
}

TEST(CanonicalJson, FloatDigitsAreTheLibrarysAcrossTheWholeRange) {
    // Halfway cases at seven and at nine digits, carries into another power of ten, the ends of the range.
    std::vector<float> values = {1048576.5f, 1048576.125f, 9999999.f, 999999.94f,
                                 1e10f,      33554452.f,   0x1p-126f, FLT_MAX};
    // Some thirty mantissas of every exponent.
    for (uint32_t bits = 1; bits < 0x7f800000; bits += 0x3fffd) values.push_back(std::bit_cast<float>(bits));
    // The loop runs over a copy, since adding to the vector while walking through it would
    // invalidate its iterators.
    for (const float value : std::vector(values)) values.push_back(-value);
    for (const float value : values) {
        // These are the two precisions that the canonical text uses.
        for (const int precision : {7, 9}) {
            char ours[32];
            char library[32];
            const std::string_view expected(
                library, std::to_chars(library, std::end(library), value, std::chars_format::general, precision).ptr);
            // Stops at the first difference and prints the float's bits, which identify it exactly
            // where a decimal might not.
            ASSERT_EQ(std::string_view(ours, FloatDigits::ToGeneral(ours, std::end(ours), value, precision)), expected)
                << std::bit_cast<uint32_t>(value);
        }
    }
}

TEST(CanonicalJson, RefusesWhatIsNotOneSoundObject) {
    // Two braces and the padding make exactly kMaxJsonBytes, the largest size accepted. The case
    // with one more space is a single byte over.
    const std::string largest = "{}" + std::string(kMaxJsonBytes - 2, ' ');
    EXPECT_NO_THROW(DeserializeEnvelope(largest));
    EXPECT_NO_THROW(DeserializeEnvelope("{} /* a comment */"));
    // The text with a zero byte is built with an explicit length of 5, as a plain literal would
    // end at that byte and look like a sound "{}". The 200 open brackets are never closed, yet the
    // depth limit must be what stops them. 2147483648 is one more than a 32-bit integer holds.
    for (const auto& [json, error] : Cases{
             {" \n", "Save JSON is empty."},
             {largest + " ", "Save payload exceeds the maximum JSON size."},
             {"{}{}", "Save JSON contains trailing content."},
             {std::string("{}\0{}", 5), "Save JSON contains trailing content."},
             {"[]", "Save JSON root must be an object."},
             {R"({"x":{"b":1,"a":1,"b":2}})", "duplicate member"},
             {"{\"x\":" + std::string(200, '['), "maximum depth"},
             {R"({"progress":{"coins":"5"}})", "progress: coins: expected an integer"},
             {R"({"progress":{"coins":2147483648}})", "32-bit"},
             {R"({"progress":{"playerStats":null}})", "expected an object"},
         }) {
        EXPECT_THAT([&] { DeserializeEnvelope(json); }, ThrowsMessage<InvalidDataError>(HasSubstr(error)));
    }
}

TEST(SaveMapping, ALateGameRecordSurvivesTheRoundTripWithItsHash) {
    ProgressRecord record;
    SampleSaves::FillLateGame(record.playerData);
    // The lone byte D8 starts a UTF-8 sequence that never ends, like a name cut in the middle of a
    // letter. It must not upset the round trip or its hash.
    record.playerData.playerName = "cut \xD8";
    // Near 6.4e17 neighbouring doubles lie 128 apart, so the final 1 survives only if the number
    // stays an integer all the way.
    record.ramadanLastClaimTicks = 638'000'000'000'000'001;
    const SaveEnvelopeV2 written = ToEnvelope(record, "user", "email", "install");
    const std::string json = SerializeEnvelope(written);
    // Stored files hold this hash: the digits and the order of the canonical text must not move.
    EXPECT_EQ(written.contentHash, "10257aadae97411f3fcae623eedcf2e1474a7a2846e42f11248b0b95e6be6ddd");

    const SaveEnvelopeV2 read = DeserializeEnvelope(json);
    EXPECT_EQ(SaveValidator::Validate(read).ToString(), "Valid");
    // Writing what was read must give the same bytes, and mapping it to a record and back must
    // give the same hash. Otherwise merely loading a save would make it look changed.
    EXPECT_EQ(SerializeEnvelope(read), json);
    const ProgressRecord loaded = ToData(read, "");
    EXPECT_EQ(loaded.ramadanLastClaimTicks, record.ramadanLastClaimTicks);
    EXPECT_EQ(loaded.playerData.carDecals.GetValue(12)[9].zSize, record.playerData.carDecals.GetValue(12)[9].zSize);
    EXPECT_EQ(ToEnvelope(loaded, "user", "email", "install").contentHash, written.contentHash);
}

TEST(SaveMapping, EachSaveHashesWhatItHoldsThoughTheLastOneLooksAlike) {
    ProgressRecord record;
    SampleSaves::FillLateGame(record.playerData);
    const auto hash = [&] { return ToEnvelope(record, "user", "email", "install").contentHash; };
    // A new thread has no thread-local leftovers from earlier saves, so its hash serves as the
    // reference for the one computed here. The join makes the result ready before it is returned.
    const auto hashOnAFreshThread = [&] {
        std::string fresh;
        std::thread([&] { fresh = hash(); }).join();
        return fresh;
    };
    const std::string before = hash();
    // Refers into the record, so it may be used only until the record is replaced below.
    float& deepInASortedList = record.playerData.carDecals._data.back().value.back().ySize;
    // The changes add up: one deep in a nested list, one in a plain number, one that shortens a
    // set. Each hash must differ from the first and agree with a fresh computation, which a
    // wrongly reused piece of earlier text would not.
    for (const auto& change : std::initializer_list<std::function<void()>>{
             [&] { deepInASortedList += 0.5f; },
             [&] { record.playerData.coins = 7; },
             [&] { record.playerData.unlockedCars.pop_back(); },
         }) {
        change();
        const std::string changed = hash();
        EXPECT_NE(changed, before);
        EXPECT_EQ(changed, hashOnAFreshThread());
    }
    // Equal content built anew returns to the first hash, though several different records have
    // been hashed in between.
    record = {};
    SampleSaves::FillLateGame(record.playerData);
    EXPECT_EQ(hash(), before);
    std::ranges::reverse(record.playerData.unlockedCars);
    EXPECT_EQ(hash(), before) << "the same set in another order";
    // A change right after a mere reordering must still be noticed.
    record.playerData.coins = 7;
    EXPECT_EQ(hash(), hashOnAFreshThread());
    EXPECT_NE(hash(), before);
}

TEST(SaveMapping, RepairsSetsAndCarriesTheHistoryAndUnknownMembersOver) {
    // Unknown members are placed at both levels, inside the progress and beside it, since each
    // level has to carry them over by itself.
    SaveEnvelopeV2 previous = EnvelopeWith(R"("fromTheFuture":{"a":[1.5,null]})");
    previous.extensionData.push_back({"alsoNew", {true}});
    previous.authorityEpoch = 3;
    ProgressRecord record = ToData(previous, "");
    record.CurrentCar = 7;
    // The repeated 3 is dropped and the current car 7 is added, which gives [3,5,7]. The selected
    // car follows the current one, so 2 becomes 7.
    record.playerData.unlockedCars = {3, 3, 5};
    record.playerData.selectedCarId = 2;

    // From the previous envelope come the epoch, the lineage, the device that created it and the
    // unknown members. The last writer is the device passed in here.
    const SaveEnvelopeV2 next = ToEnvelope(record, "user", "", "this-device", &previous);
    EXPECT_THAT(
        SerializeEnvelope(next),
        AllOf(StartsWith(R"({"accountKind":"unknown","alsoNew":true,"appliedMutationIds":[],"authorityEpoch":3,)"),
              HasSubstr(R"("fromTheFuture":{"a":[1.5,null]})"), HasSubstr(R"("unlockedCars":[3,5,7])"),
              HasSubstr(R"("selectedCarId":7)"), HasSubstr(R"("createdInstallId":"another-device")"),
              HasSubstr(R"("lastWriterInstallId":"this-device")"), HasSubstr(previous.lineageId)));
}

TEST(SaveMapping, NullUpgradeEntriesStayInTheEnvelopeButNotInTheRecord) {
    const std::string upgrades =
        R"("engineUpgrades":{"builds":{"0":{"engineDefId":null,"engineLevel":0,"equipped":[null]}},)"
        R"("marketExpiresUtcTicks":0,"marketOffers":[],"owned":[{"count":1,"defId":"a","level":0},null]})";
    const SaveEnvelopeV2 envelope = EnvelopeWith(upgrades);
    // The nulls are kept in the text so that reading and writing an envelope does not change its
    // content. ToData below drops them, so the game never meets them.
    EXPECT_THAT(SerializeEnvelope(envelope), HasSubstr(upgrades));
    EXPECT_TRUE(SaveValidator::Validate(envelope).IsValid());

    const EngineUpgradeSaveData usable = ToData(envelope, "").playerData.engineUpgrades;
    EXPECT_THAT(usable.owned, SizeIs(1));
    EXPECT_THAT(usable.builds.at(0).equipped, IsEmpty());
}

TEST(SaveValidation, NamesEachFindingInTheProgressByItsPath) {
    // The `$` stands for "progress." in the expected text. Findings follow the validator's own
    // order, not that of the input: XP is named before music although it is given last. Two empty
    // rims or cars count as duplicates because they share the default id, and 2025-02-30 has the
    // right shape but is no day of the calendar.
    for (const auto& [members, findings] : Cases{
             {R"("topMedals":[-1],"music":1.0)", "Valid"},
             {R"("playerID":"other")", "$playerID does not match ownerUserId"},
             {R"("music":1.01,"sfx":"NaN","XP":-1)",
              "$XP is negative; $music is outside the allowed range; $sfx is not finite"},
             {R"("unlockedCars":[0,0,-1])",
              "$unlockedCars contains duplicates; $unlockedCars contains a negative value"},
             {R"("currentCar":4,"selectedCarId":3)",
              "$selectedCarId does not match currentCar; $currentCar is not unlocked"},
             {R"("playerName":")" + std::string(4097, 'a') + '"', "$playerName is too long"},
             {R"("musicKey":null,"profileData":null,"carColors":["a",null])",
              "$musicKey is null; $profileData is null; $carColors[1] is null"},
             {R"("carDecals":{"_data":[{"value":[null,{"xSize":"Infinity"}]}]})",
              "$carDecals[0].key is negative; $carDecals[0].value[0] is null; $carDecals[0].value[1].xSize is not "
              "finite"},
             {R"("carsRims":{"cars":[{"rims":[{"rimCategory":3},{},{}]},{}]})",
              "$carsRims.cars[0].rims[0].rimCategory is invalid; $carsRims.cars[0].rims contains duplicate rim IDs; "
              "$carsRims.cars contains duplicate car IDs"},
             {R"("carsPlates":{"cars":null},"tuningData":{"-1":null})",
              "$carsPlates is null; $tuningData contains a negative car ID; $tuningData contains a null value"},
             {R"("engineUpgrades":{"builds":{"1":null,"2":{"equipped":null}}})",
              "$engineUpgrades.builds contains a null build; $engineUpgrades.builds contains null equipped slots"},
             {R"("tandemProgress":{"stages":[{"stageId":"a"},{"stageId":"a","highScore":-1}]})",
              "$tandemProgress.stages contains duplicate stage IDs; $tandemProgress.stages[1].highScore is negative"},
             {R"("carsRental":{"cars":[{"rentedUntilUtc":"soon"}]},"lastCarRentalDayUtc":"2025-02-30")",
              "$carsRental.cars[0].rentedUntilUtc is not an ISO 8601 timestamp; $lastCarRentalDayUtc is not "
              "yyyy-MM-dd"},
         }) {
        EXPECT_EQ(SaveValidator::Validate(EnvelopeWith(members)).ToString(), Text::Replace(findings, "$", "progress."));
    }
    // Catalogue ids are checked against the list passed in: with only car 0 known, 40 is reported.
    EXPECT_EQ(SaveValidator::Validate(EnvelopeWith(R"("unlockedCars":[0,40])"), {.validCarIds = {{0}}}).ToString(),
              "progress.unlockedCars contains unknown catalog ID 40");
}

TEST(SaveValidation, ChecksTheVersionAndTheHash) {
    SaveEnvelopeV2 envelope = SampleSaves::CloudCopy("user", 5);
    const auto findings = [&] { return SaveValidator::Validate(envelope).ToString(); };
    // Signs, spaces and leading zeros are refused, so each version has one spelling. The last
    // entry is 2^64, one more than the largest unsigned 64-bit number, which is accepted below.
    for (const char* version : {"007", "-1", "+1", " 1", "18446744073709551616"}) {
        envelope.progressVersion = version;
        EXPECT_EQ(findings(), "progressVersion is not a canonical unsigned decimal string");
    }
    envelope.progressVersion = "18446744073709551615";
    // Capitals in the hash are accepted here, unlike in the containers of the older JSON saves.
    envelope.contentHash = Text::ToUpper(envelope.contentHash);
    EXPECT_EQ(findings(), "Valid");
    // The progress changes without a new hash, and that is what the validator must notice.
    ++envelope.progress.coins;
    EXPECT_EQ(findings(), "contentHash does not match progress");
    envelope = DeserializeEnvelope(R"({"progress":null})");
    EXPECT_THAT(findings(),
                AllOf(StartsWith("ownerUserId is empty"), EndsWith("contentHash is empty; progress is null")));
}

TEST(SaveOwnership, NeedsTheRightSessionForEachKindOfSlot) {
    // The reason alone tells the outcome: it stays empty when the envelope is accepted.
    const auto refusal = [](const std::string& owner, const char* slot, const char* session, bool allowProvisional) {
        std::string reason;
        SaveOwnerGuard::TryValidateEnvelope(SampleSaves::CloudCopy(owner, 0), slot, session, reason, allowProvisional);
        return reason;
    };
    EXPECT_EQ(refusal("a", "a", "a", false), "");
    EXPECT_THAT(refusal("a", "b", "b", false), StartsWith("envelope owner does not match"));
    // Allowing provisional slots does not help an account's slot, which still needs its owner's
    // session.
    EXPECT_THAT(refusal("a", "a", "", true), StartsWith("current session userId does not match"));
    // A provisional slot works the other way round: it may be saved only while nobody is signed
    // in, and only where the caller allows it.
    EXPECT_EQ(refusal("provisional-1", "provisional-1", "", true), "");
    EXPECT_THAT(refusal("provisional-1", "provisional-1", "a", true), HasSubstr("cannot persist"));
    EXPECT_THAT(refusal("provisional-1", "provisional-1", "", false), HasSubstr("not eligible"));
}

TEST(ProgressRecords, EntriesStayPutWhileOthersAreAdded) {
    CarsRimData rims;
    // Callers hold on to such references, so adding cars must not move existing entries, as a
    // plain vector would when it grows.
    CarRimData& first = rims.GetCar(3);
    for (int car = 0; car < 500; ++car) rims.GetCar(car);
    // An assertion rather than an expectation, because `first` must not be used any further if the
    // entry has moved.
    ASSERT_EQ(&rims.GetCar(3), &first);
    // Rim 0 of the manufacturer comes unlocked with a new car. A rim is identified by category and
    // id together, so the custom rim 0 is a different one and still locked.
    EXPECT_TRUE(first.IsUnlocked(0, RimCategory::Manufacture));
    EXPECT_FALSE(first.IsUnlocked(0, RimCategory::Custom));
    first.UnlockRim(0, RimCategory::Custom);
    first.UnlockRim(0, RimCategory::Custom);
    // The factory rim and the custom one; unlocking the latter twice adds it once.
    EXPECT_THAT(first.rims, SizeIs(2));
}

TEST(ProgressRecords, ColoursArePaddedUpToAPlausibleCurrentCarOnly) {
    // Ids begin at 0, so car 30 needs 31 entries, while 27 is the least for any car. 10,000 and
    // INT_MAX are taken as damage and ignored; trusting them would mean a huge list, and INT_MAX +
    // 1 would overflow.
    for (const auto& [currentCar, count] : {std::pair(0, 27), {30, 31}, {10'000, 27}, {INT_MAX, 27}}) {
        ProgressRecord record;
        record.CurrentCar = currentCar;
        record.playerData.carColors = {"123456"};
        record.MigrateCarColorLists();
        ASSERT_THAT(record.playerData.carColors, SizeIs(count));
        EXPECT_THAT(record.playerData.tuningData, SizeIs(count));
        // A colour that was already there is kept, and only the entries added behind it get the
        // default.
        EXPECT_EQ(record.playerData.carColors[0], "123456");
        EXPECT_EQ(record.playerData.carColors[26], "161616");
    }
}

}  // namespace
