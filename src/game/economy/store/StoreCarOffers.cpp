/*
 * Shows a card for each car on sale that the player does not own, and answers a tap through the
 * hub and an event. Without a database no card shows and the note does; without a player record no
 * car counts as owned.
 */
#include "game/economy/store/StoreCarOffers.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "game/common/EventHandler.h"
#include "game/common/GarageHub.h"
#include "game/economy/catalogue/GarageDatabase.h"
#include "game/playerdata/SavedData.h"

void StoreCarOffers::Refresh() {
    const PlayerData* player = SavedData::TryGetPlayerData();
    bool any = false;
    for (int index = 0; index < std::ssize(cards); ++index) {
        const CarDefinition* car = database ? database->Find(index) : nullptr;
        const bool owned = player && std::ranges::find(player->unlockedCars, index) != player->unlockedCars.end();
        const bool onSale = car && car->unlocked && !owned && !car->notAvailable && !car->comingSoon;
        SetActive(cards[index], onSale);
        any |= onSale;
    }
    SetActive(emptyNote, !any);
}

void StoreCarOffers::Open(int carIndex) {
    GarageHub* hub = GarageHub::Current();
    if (!hub) return;
    // Without a hub nothing is raised, so the offer goes out only once the selection has been
    // asked for.
    hub->ShowCarSelection();
    EventHandler::OnShowroomCarOffered.Raise(carIndex);
}
