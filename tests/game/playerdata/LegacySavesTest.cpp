/*
 * Checks that saves in the older JSON and binary formats load, and that damaged or hostile ones
 * are refused. The nrbf helpers assemble a binary save record by record: Object, Array and List
 * nest or refer to one another by id, and Save wraps them in a header, a root object and an end
 * mark. The fixture's tests either write such bytes to a temporary folder and let SaveSystem
 * choose a file, or hand the text straight to one of its parsers.
 */
#include <gmock/gmock.h>

#include "engine/core/Crypto.h"
#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/playerdata/InvalidDataError.h"
#include "game/playerdata/legacy/SaveSystem.h"
#include "support/SampleSaves.h"
#include "support/TempFolder.h"

namespace {

using namespace testing;
using enum SaveSlotLoadStatus;

/// Pieces of an MS-NRBF stream.
namespace nrbf {

// Copies the value's bytes as they lie in memory. The format is little-endian, so this suits a
// little-endian machine, where 5 becomes 05 00 00 00.
template <class T>
std::string Raw(T value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

std::string Byte(int value) {
    return Raw(static_cast<uint8_t>(value));
}

// The length counts bytes, not letters: the Arabic name has 4 letters and 8 bytes. One length byte
// is enough up to 127; beyond that the format continues the length in a second byte.
std::string Name(std::string_view text) {
    return Byte(static_cast<int>(text.size())) + std::string(text);
}

struct Member {
    std::string name;
    std::string bytes;
    int primitiveType = 0;  ///< 0 for a member that is a record
};

// 8 is the format's code for a 32-bit integer, and 11 below is the one for a single-precision
// float.
Member Int(std::string name, int value) {
    return {name, Raw(value), 8};
}

Member Float(std::string name, float value) {
    return {name, Raw(value), 11};
}

// The format stores a class by columns: all names, then all type codes, then details for the
// primitive members only, then the library id and the values. Hence the four strings filled side
// by side. The library id 2 is the one that Save declares in its header.
std::string Object(int id, std::string_view type, const std::vector<Member>& members) {
    std::string names, types, details, values;
    for (const Member& member : members) {
        names += Name(member.name);
        types += Byte(member.primitiveType ? 0 : 2);
        if (member.primitiveType) details += Byte(member.primitiveType);
        values += member.bytes;
    }
    const int count = static_cast<int>(members.size());
    return Byte(5) + Raw(id) + Name(type) + Raw(count) + names + types + details + Raw(2) + values;
}

std::string Reference(int id) {
    return Byte(9) + Raw(id);
}

// One record fills several slots: an array of 4 with one rim is that rim followed by Nulls(3).
std::string Nulls(int count) {
    return Byte(14) + Raw(count);
}

std::string Array(int id, int length, const std::string& items) {
    return Byte(16) + Raw(id) + Raw(length) + items;
}

// The array may be longer than the list, as a list's spare capacity is stored too. Only the first
// `size` items count.
std::string List(int id, int size, const std::string& array) {
    return Object(id, "System.Collections.Generic.List`1[[A.B, C]]", {{"_items", array}, Int("_size", size)});
}

/// A save whose `playerData` is object 3.
std::string Save(const std::string& objects) {
    // Stream header with root object 1 and format version 1.0, followed by the library record that
    // gives "Game" the id 2.
    const std::string header = Byte(0) + Raw(1) + Raw(-1) + Raw(1) + Raw(0) + Byte(12) + Raw(2) + Name("Game");
    const std::string root = Object(1, "DataHandler+DATA", {Int("CurrentCar", 3), {"playerData", Reference(3)}});
    return header + root + objects + Byte(11);
}

std::string SampleSave() {
    // An array of four integers, 0, 3, 0, 0, of which the list's size of 2 keeps the first two.
    const std::string cars = List(4, 2, Byte(15) + Raw(5) + Raw(4) + Byte(8) + Raw(0) + Raw(3) + Raw(0) + Raw(0));
    const std::string rim =
        Object(8, "RimState", {Int("rimId", 7), {"rimCategory", Object(-9, "RimCategory", {Int("value__", 2)})}});
    const std::string car =
        Object(10, "CarRimData", {Int("carId", 3), {"rims", List(11, 1, Array(12, 4, rim + Nulls(3)))}});
    const std::string tuning = Object(13, "TuningData", {Float("suspensionHeight", 0.07f)});
    // A one-dimensional array of two pairs. The second pair borrows its class layout from object
    // -15, so only its values follow: key 30 and a reference to the tuning already written for car
    // 3. Both cars thus share object 13.
    const std::string pairs = Byte(7) + Raw(14) + Byte(0) + Raw(1) + Raw(2) + Byte(3) + Name("KeyValuePair`2") +
                              Object(-15, "KeyValuePair`2", {Int("key", 3), {"value", tuning}}) + Byte(1) + Raw(-16) +
                              Raw(-15) + Raw(30) + Reference(13);
    // The reference to array 14 points forward, since the pairs come after the player, so ids can
    // only be resolved once later records are read.
    return Save(Object(3, "PlayerData",
                       {Int("coins", 70),
                        Int("currentPlate", 8),
                        Int("sinceRemoved", 1),
                        {"playerName", Byte(6) + Raw(6) + Name("سائق")},
                        {"plates", Byte(10)},
                        {"unlockedCars", cars},
                        {"carsRims", Object(17, "CarsRimData", {{"cars", List(18, 1, Array(19, 1, car))}})},
                        {"tuningData", Object(20, "Dictionary`2", {{"KeyValuePairs", Reference(14)}})}}) +
                pairs);
}

}  // namespace nrbf

class LegacySaves : public Test {
protected:
    UnscopedSaveLoadResult Load() { return SaveSystem::LoadUnscopedForAdoption(folder.Path()); }

    TempFolder folder;
    const files::Path main = folder.Path() / "Data.json";
    const files::Path backup = folder.Path() / "Data.backup.json";
    const files::Path binary = folder.Path() / "Data.data";
};

TEST_F(LegacySaves, TheNewestFormatThatExistsDecides) {
    EXPECT_EQ(Load().Status, NotFound);
    files::WriteAtomically(binary, nrbf::SampleSave());
    EXPECT_EQ(Load().Status, Recovered);
    files::WriteAtomically(main, "broken");
    // The sound binary file is still there but is not consulted: a newer format that exists
    // decides, even when it is broken. Only a backup of the same format can step in.
    EXPECT_EQ(Load().Status, Corrupt);
    SampleSaves::WriteLegacyJson(backup, R"({"playerData":{"coins":1}})");
    EXPECT_THAT(Load().Detail, StartsWith("Legacy backup loaded read-only after Data.json failed: "));
    SampleSaves::WriteLegacyJson(main, R"({"playerData":{"coins":2}})");
    EXPECT_EQ(Load().Status, Valid);
    EXPECT_EQ(Load().Data->playerData.coins, 2);

    // With either key the files written before can no longer be opened, and the load reports that
    // as a status instead of throwing.
    for (const std::string& key : {std::string(), std::string(32, 'x')}) {
        Settings::Current().legacySaveKey = key;
        EXPECT_EQ(Load().Status, Corrupt);
    }
}

TEST_F(LegacySaves, TheContainersHashMustMatchExactly) {
    // The formatted text is {"data":"{}","hash":"..."} with the hash in capitals. Lowering the
    // whole container changes nothing but the hash, as the rest has no capitals, so the two checks
    // differ in the hash's case alone.
    const std::string container =
        fmt::format(R"({{"data":"{{}}","hash":"{}"}})", Text::ToUpper(Crypto::Sha256Hex("{}")));
    EXPECT_NO_THROW(SaveSystem::ParseContainer(Text::ToLower(container), main));
    EXPECT_THAT([&] { SaveSystem::ParseContainer(container, main); },
                ThrowsMessage<InvalidDataError>(StartsWith("Hash mismatch")));
}

TEST_F(LegacySaves, OldJsonKeepsTheStarterCarAndItsFittedPlate) {
    // The old format has one plate for the player. Where the list of plates per car is null, that
    // plate goes to the cars; an empty list, as in the last check, counts as present and is left
    // empty.
    PlayerData player =
        SaveSystem::ParsePlayerData(R"({"unlockedCars":[3],"currentPlate":8,"isEmptyPlate":false,"carsPlates":null,)"
                                    R"("carsRims":{"cars":[{"rims":[{"rimCategory":1,"rimId":0,"unlocked":true}]}]}})");
    EXPECT_THAT(player.unlockedCars, ElementsAre(0, 3));
    EXPECT_EQ(player.carsPlates.GetCar(3).currentPlate, 8);
    EXPECT_FALSE(player.carsPlates.GetCar(0).isEmptyPlate);
    EXPECT_THAT(player.carsRims.GetCar(0).rims, SizeIs(1)) << "a repeated factory rim would fail validation";

    EXPECT_THAT(SaveSystem::ParsePlayerData(R"({"currentPlate":8,"carsPlates":{"cars":[]}})").carsPlates.cars,
                IsEmpty());
}

TEST_F(LegacySaves, TheBinaryFormatIsReadByMemberName) {
    ProgressRecord record = SaveSystem::ParseBinary(nrbf::SampleSave());
    PlayerData& player = record.playerData;
    EXPECT_EQ(record.CurrentCar, 3);
    // The file keeps the name with the player, but it comes out in the profile.
    EXPECT_EQ(record.profileData.playerName, "سائق");
    EXPECT_EQ(player.coins, 70);
    EXPECT_THAT(player.unlockedCars, ElementsAre(0, 0, 3));
    EXPECT_EQ(player.carsRims.GetCar(3).rims.at(0).rimCategory, RimCategory::Custom);
    // Car 30 has its tuning only by reference, so this covers a shared object.
    EXPECT_EQ(player.tuningData.at(30).suspensionHeight, 0.07f);
    EXPECT_EQ(player.carsPlates.GetCar(3).currentPlate, 8);
}

TEST_F(LegacySaves, AHostileBinaryFileIsRefused) {
    using namespace nrbf;
    const auto player = [](const std::string& member) { return Object(3, "PlayerData", {{"plates", member}}); };
    // Each of the 28 arrays refers twice to the next one. Followed naively, less than a kilobyte
    // would unfold into 2^28, some 268 million, paths.
    std::string doubling = player(Reference(100)) + Array(128, 0, "");
    for (int id = 100; id < 128; ++id) doubling += Array(id, 2, Reference(id + 1) + Reference(id + 1));
    std::string nested;
    // Every array announces one item but holds none itself, so the next array becomes that item
    // and the nesting goes 900 deep.
    for (int id = 100; id < 1000; ++id) nested += Array(id, 1, "");

    // The player is object 3 itself, which makes Reference(3) a cycle, while no record has the id
    // 4 that Reference(4) names. The malformed list claims 2 items over an array of 1.
    const std::pair<std::string, const char*> cases[] = {
        {player(Object(4, "System.Diagnostics.Process", {})), "no part of a save"},
        {player(Reference(3)), "circular"},
        {player(Reference(4)), "leads nowhere"},
        {player(List(4, 2, Array(5, 1, Nulls(1)))), "list is malformed"},
        {player(Array(4, INT_MAX, Nulls(INT_MAX))), "out of range"},
        {player(Array(4, 1, Nulls(2))), "too many nulls"},
        {player(nested), "nested too deeply"},
        {doubling, "too large"},
    };
    for (const auto& [objects, error] : cases) {
        EXPECT_THAT([&] { SaveSystem::ParseBinary(Save(objects)); }, ThrowsMessage<InvalidDataError>(HasSubstr(error)));
    }
    const std::string whole = SampleSave();
    // Every proper prefix must fail with the same error type, including the one that lacks only
    // the end mark.
    for (size_t size = 0; size < whole.size(); ++size) {
        EXPECT_THROW(SaveSystem::ParseBinary(whole.substr(0, size)), InvalidDataError);
    }
}

}  // namespace
