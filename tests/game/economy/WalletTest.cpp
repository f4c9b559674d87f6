/*
 * Puts orders of grants and charges through Wallet and compares what reaches the player's record
 * with what is announced. The fixture adds a DataHandler and records both the per-stat event and
 * the general balance event. An order is taken or refused as a whole, and ApplyTo changes a record
 * handed to it without touching the player's own or raising either event.
 */
#include "game/economy/wallet/Wallet.h"
#include "game/playerdata/DataHandler.h"
#include "support/EngineTest.h"

namespace {

using SavedData::Stat;
using testing::ElementsAre;
using testing::FieldsAre;

class Balances : public EngineTest {
protected:
    Balances() {
        store = scene::NewObject("DataHandler").Add<DataHandler>();
        SavedData::OnStatChanged.Add(*store,
                                     [this](Stat stat, int old, int now) { changes.emplace_back(stat, old, now); });
        Wallet::OnBalancesChanged.Add(*store, [this] { ++announced; });
    }

    Ref<DataHandler> store;
    std::vector<std::tuple<Stat, int, int>> changes;
    int announced = 0;
};

TEST_F(Balances, ASpendBeyondTheBalanceChangesNothingAndGrantsStopAtTheLimits) {
    ASSERT_TRUE(Wallet::Apply({Wallet::Grant(Stat::Coins, 30), Wallet::Grant(Stat::Gold, INT_MAX)}));
    ASSERT_TRUE(Wallet::Apply({Wallet::Grant(Stat::Gold, 5)}));  // already at the limit: nothing to announce
    // Coins stand at 30, so a charge of 31 is one too many, and the key granted in the same order
    // must not slip through.
    EXPECT_EQ(Wallet::Check({Wallet::Grant(Stat::Keys, 1), Wallet::Charge(Stat::Coins, 31)}), Wallet::Refusal::TooLow);
    EXPECT_FALSE(Wallet::Apply({Wallet::Grant(Stat::Keys, 1), Wallet::Charge(Stat::Coins, 31)}));
    // Two spends that each fit but not together are refused whole, not paid in part.
    EXPECT_FALSE(Wallet::Apply({Wallet::Charge(Stat::Coins, 20), Wallet::Charge(Stat::Coins, 20)}));
    ASSERT_TRUE(Wallet::Apply({Wallet::Charge(Stat::Coins, 30), Wallet::Grant(Stat::XP, 12)}));
    EXPECT_THAT(changes, ElementsAre(FieldsAre(Stat::Coins, 0, 30), FieldsAre(Stat::Gold, 0, INT_MAX),
                                     FieldsAre(Stat::Coins, 30, 0), FieldsAre(Stat::XP, 0, 12)));
    // The first and the last order count here; the grant at the limit and the refused orders add
    // nothing.
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(SavedData::Get(Stat::Keys), 0);
}

TEST_F(Balances, AQuietApplyWritesTheRecordWithoutTheStatEvent) {
    ASSERT_TRUE(Wallet::Apply({Wallet::Grant(Stat::Keys, 4), Wallet::Charge(Stat::Coins, 0)}, {.announces = false}));
    EXPECT_EQ(SavedData::PlayerData().keys, 4);
    EXPECT_TRUE(changes.empty());
    // A negative grant stops at zero where a charge would be refused: 4 keys less 10 leaves 0, and
    // the call still succeeds.
    ASSERT_TRUE(Wallet::Apply({Wallet::Grant(Stat::Keys, -10)}, {.announces = false}));  // takes what there is
    EXPECT_EQ(SavedData::PlayerData().keys, 0);
    // Quiet silences the per-stat event alone; both orders above still raised the general one.
    EXPECT_EQ(announced, 2);

    store->GetObject().Destroy();
    EXPECT_EQ(Wallet::Check({Wallet::Grant(Stat::Keys, 1)}), Wallet::Refusal::NoRecord);
    EXPECT_FALSE(Wallet::Apply({Wallet::Grant(Stat::Keys, 1)}));
}

TEST_F(Balances, ARecordThatIsNoLongerThePlayersChangesOutOfSight) {
    PlayerData replaced;
    replaced.gold = INT_MAX - 1;
    EXPECT_FALSE(Wallet::ApplyTo(replaced, {Wallet::Grant(Stat::Coins, 5), Wallet::Charge(Stat::Keys, 1)}));
    // INT_MAX - 1 plus 60 would overflow an int, so gold has to stop at INT_MAX. Coins end at 5,
    // not 10, because the refused order left nothing behind.
    ASSERT_TRUE(Wallet::ApplyTo(replaced, {Wallet::Grant(Stat::Gold, 60), Wallet::Grant(Stat::Coins, 5)}));
    EXPECT_EQ(replaced.gold, INT_MAX);
    EXPECT_EQ(replaced.coins, 5);
    EXPECT_EQ(SavedData::PlayerData().gold, 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(announced, 0);
}

}  // namespace
