#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "game/playerdata/records/CustomDictionary.h"

class Button;
class CanvasGroup;
class CheckOutPanel;
class DecalProjection;
class DecalProjector;
class Label;
class Picture;

/// The sticker categories, in the library's order; their names go to telemetry.
enum class DecalType {
    NationalHolidays,
    ManufactureStickers,
    Events,
    Casual,
    SkarvelClub,
    Police,
    Taxi,
    Flags,
    Textures
};

std::string_view DecalTypeName(DecalType type);

struct DecalPricing {
    DecalType decalType = DecalType::NationalHolidays;
    int pricing = 0;
    bool isGold = false;
};

/// The price of each category.
class DecalPricingHandler : public Component {
public:
    static inline Ref<DecalPricingHandler> instance;

    std::vector<DecalPricing> allDecalPricings;

    /// Free, in coins, for a category without a row.
    static DecalPricing GetPrice(DecalType decalType);

private:
    void OnCreate() override { instance = this; }
};

class DecalSelectManager;

/// One sticker of a category; its decal index is its place among its siblings plus `indexOffset`.
class DecalSlot : public Component {
public:
    int indexOffset = 0;
    Ref<DecalSelectManager> decalSelectManager;
    Ref<Object> greenOutline;
    DecalType decalType = DecalType::NationalHolidays;
    Ref<Label> priceText;
    Ref<Picture> priceIcon;
    Sprite coinSprite;
    Sprite goldSprite;

    int DecalIndex() const;
    void TryToSelect();
    void SetPrice();
    void SetIndexOffset(int value) { indexOffset = value; }
    void Deselect();
    void Select();

private:
    void OnCreate() override;
    void OnStart() override;
};

/// The sticker editor: picks a sticker for the preview, applies it to the car in use and queues it for the checkout.
/// Applied stickers are saved at once; the queue of unpaid ones lives only here.
class DecalSelectManager : public Component {
public:
    static constexpr int kMaxDecals = 10;

    Ref<DecalProjector> decalPrefab;  ///< the preview
    Ref<DecalProjection> decalProjection;
    Ref<Object> carSpawnPoint;  ///< the stand; its first child is the car model
    std::vector<Ref<DecalSlot>> allDecalSlots;
    Ref<Label> checkoutCountText;
    Ref<Object> checkoutCountObject;
    Ref<CheckOutPanel> checkOutPanel;
    Ref<CanvasGroup> canvasGroup;
    Ref<Button> applyButton;

    int currentlySelectedDecalIndex = -1;

    void RegisterDecalSlot(DecalSlot* decalSlot);
    void SelectDecal(int val, DecalType decalType);
    void ApplyDecal();
    void RemoveDecal(int slotIndex, int decalIndex);
    void TryToCheckOut();
    void ResetAllDecals();
    void RemoveAllTempDecals();
    void OnDecalsBought();
    void UpdateCheckoutCount();
    int GetCurrentDecalCount() const;
    /// The preview's place on the car, taken back onto the surface it floats over.
    static Vec3 GetSaveLocalPosition(const DecalProjector* decalT);
    static bool IsColorWhite(const Color& c, float threshold);

    /// The unpaid stickers: slot in the car's list, category and decal index, in the order applied.
    const std::vector<int>& QueuedSlots() const { return _selectedIndices; }

private:
    void OnEnable() override;
    void OnDisable() override;

    static int CurrentCar();
    void Persist();
    /// The preview, hanging on the car model on the stand; made again if it has gone with an old model.
    DecalProjector* Preview();
    void StowPreview();
    Object* CarModel() const;

    std::vector<int> _selectedIndices;
    std::vector<DecalType> _selectedTypes;
    std::vector<int> _selectedDecalIndices;
    DecalType _tempType = DecalType::NationalHolidays;
    int _tempDecalIndex = -1;
};
