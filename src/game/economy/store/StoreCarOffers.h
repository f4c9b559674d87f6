#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

struct GarageDatabase;

/// The store's cars tab: the cars on sale now that the player does not own. A tap opens the showroom on that car.
class StoreCarOffers : public Component {
public:
    std::shared_ptr<GarageDatabase> database;
    std::vector<Ref<Object>> cards;  ///< card n offers car n
    Ref<Object> emptyNote;           ///< shown when nothing is on sale

    void Refresh();
    void Open(int carIndex);

private:
    void OnEnable() override { Refresh(); }
};
