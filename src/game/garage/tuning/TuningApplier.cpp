/*
 * Puts a tuning on a car model, from one of three sources: the panel's preview event, the saved
 * record, or the owner's stream in a room. All three end in `Lift`, the rim sizing and
 * `ApplyCamber`. The saved path also remembers what it applied, and `WriteStream` sends that, so a
 * preview stays on this machine. On the receiving side `ReadStream` checks a message, drops a
 * repeat, and caches the values before it applies them. `SetRims` can come later than either and
 * sizes the new rims from the record or from that cache.
 */
#include "game/garage/tuning/TuningApplier.h"

#include <array>
#include <limits>

#include "engine/math/Scalar.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/EventHandler.h"
#include "game/common/PlayMode.h"
#include "game/garage/tuning/ApplyCamber.h"
#include "game/playerdata/SavedData.h"

namespace {

// Tolerates a millionth of the larger value: 15 and 15.00001 are the same, 15 and 15.0001 are not.
// The tiny floor is there for zeros, as two of them differ by 0, which is not less than a
// tolerance of 0.
bool Near(float a, float b) {
    return std::abs(a - b) <
           std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8.f * std::numeric_limits<float>::min());
}

}  // namespace

float TuningApplier::RimScale(int tireConfig) {
    switch (tireConfig) {
        case 0: return SmallRimSize;
        case 1: return MediumRimSize;
        case 2: return LargeRimSize;
        default: return 0.f;
    }
}

void TuningApplier::OnStart() {
    const std::pair<const Ref<Object>*, float*> wheels[] = {
        {&flTire, &flXposition}, {&frTire, &frXposition}, {&rlTire, &rlXposition}, {&rrTire, &rrXposition}};
    for (const auto& [wheel, x] : wheels) {
        if (*wheel) *x = (*wheel)->LocalPosition().x;
    }
    // Another player's car takes its tuning from the stream, not from this player's record.
    if (!IsRemoteCopy()) ApplyTuningUpgrade();
}

void TuningApplier::OnEnable() {
    EventHandler::OnTuningPreview.Add(*this, [this](float suspension, float frontCamber, float rearCamber,
                                                    float frontFlange, float rearFlange, int tireConfig) {
        ApplyTuningUpgrade(suspension, frontCamber, rearCamber, frontFlange, rearFlange, tireConfig);
    });
    EventHandler::OnTuningApplied.Add(*this, [this] { ApplyTuningUpgrade(); });
}

void TuningApplier::OnDisable() {
    EventHandler::OnTuningPreview.Remove(*this);
    EventHandler::OnTuningApplied.Remove(*this);
}

bool TuningApplier::IsRemoteCopy() const {
    // `view` stays empty until `ReadStream` fills it, so until then the view is looked up among
    // the parents on each call.
    const rooms::View* car = view ? view.Get() : GetInParent<rooms::View>();
    return *PlayMode::isMultiplayer && car && car->Owner() && !car->IsMine();
}

void TuningApplier::ApplyTuningUpgrade() {
    PlayerData* player = SavedData::TryGetPlayerData();
    if (!player) return Log::Warning("[TuningApplier] DataHandler not ready.");
    const auto entry = player->tuningData.find(index);
    // Without a record the car keeps the pose it has, and `currentTuningData` keeps its last
    // value.
    if (entry == player->tuningData.end()) return Log::Warning("[TuningApplier] Invalid tuning index: {}", index);
    const TuningData& saved = entry->second;
    ApplyTuningUpgrade(saved.suspensionHeight, saved.frontCamberAngle, saved.rearCamberAngle, saved.frontFlangePosition,
                       saved.rearFlangePosition, saved.tireConfig);
    // This is what `WriteStream` sends. The overload with six values leaves it alone, so previews
    // do not reach the room.
    currentTuningData = saved;
    currentRimCategory = player->carsRims.GetCar(index).selectedRimCategory;
}

void TuningApplier::ApplyTuningUpgrade(float suspension, float frontCamber, float rearCamber, float frontFlange,
                                       float rearFlange, int tireConfig) {
    Lift(suspension);
    ApplyRimSize(tireConfig);
    if (camber) camber->ApplyAll(frontCamber, rearCamber, frontFlange, rearFlange);
}

void TuningApplier::Lift(float suspension) {
    if (!carParent) return;
    Vec3 position = carParent->LocalPosition();
    // Set from the fixed `offSet` and not from the present height, so repeated calls do not pile
    // up: 0.3 with a suspension of 0.05 gives 0.35 each time.
    position.y = offSet + suspension;
    carParent->SetLocalPosition(position);
}

void TuningApplier::ApplyRimSize(int tireConfig) {
    if (activatedRims.empty()) return;
    PlayerData* player = SavedData::TryGetPlayerData();
    // The category comes from the saved record, for previews too, as the preview event carries
    // none.
    if (!player || player->carsRims.GetCar(index).selectedRimCategory != RimCategory::Custom) {
        return Log::Warning("Rim category is not custom, skipping rim size application.");
    }
    SizeRims(tireConfig, true);
}

void TuningApplier::ApplyNetworkRimSize(int rimCategory, int tireConfig) {
    // The owner's category decides here; the record on this machine describes this player's own
    // rims.
    if (rimCategory != static_cast<int>(RimCategory::Custom)) {
        return Log::Warning("Rim category is not custom, skipping network rim size application.");
    }
    if (activatedRims.empty()) return;
    SizeRims(tireConfig, false);
}

void TuningApplier::SizeRims(int tireConfig, bool announce) {
    // Guards the mesh lists against an index they do not hold. The coarse list has its own check
    // below, since it may be shorter.
    const bool listed = tireConfig >= 0 && tireConfig < std::ssize(tireSizes);
    for (const Ref<Object>& rim : activatedRims) {
        auto* tyre = rim ? rim->Get<MeshRenderer>() : nullptr;
        if (!tyre || !tyre->mesh) continue;
        if (listed) {
            tyre->mesh = tireSizes[tireConfig];
            if (tireConfig < std::ssize(coarseTireSizes) && !tyre->levels.empty())
                tyre->levels.front().mesh = coarseTireSizes[tireConfig];
        }
        // Raised once for each rim that has a mesh, and not for sizes from the network, so
        // listeners do not take another player's tyres for this player's.
        if (announce) EventHandler::OnTireSizeChanged.Raise(tireConfig);
        if (rim->ChildCount() > 0) rim->Child(0)->SetLocalScale(Vec3(RimScale(tireConfig)));
    }
}

void TuningApplier::SetRims(std::vector<Ref<Object>> rims) {
    activatedRims = std::move(rims);
    // A rim that is put on later gets the tyre size that the car shows already.
    if (IsRemoteCopy()) {
        // Before the first message there is nothing to show; `ReadStream` sizes these rims when it
        // comes.
        if (hasNetworkTuningState) ApplyNetworkRimSize(lastNetworkRimCategory, lastNetwork.tireConfig);
        return;
    }
    const PlayerData* player = SavedData::TryGetPlayerData();
    if (!player) return;
    if (const auto entry = player->tuningData.find(index); entry != player->tuningData.end())
        ApplyRimSize(entry->second.tireConfig);
}

bool TuningApplier::IsSameNetworkTuning(int rimCategory, float suspension, float frontCamber, float rearCamber,
                                        float frontFlange, float rearFlange, int tireConfig) const {
    // Without a cached message nothing counts as the same, so the first one is applied even if it
    // equals the defaults.
    return hasNetworkTuningState && rimCategory == lastNetworkRimCategory && tireConfig == lastNetwork.tireConfig &&
           Near(suspension, lastNetwork.suspensionHeight) && Near(frontCamber, lastNetwork.frontCamberAngle) &&
           Near(rearCamber, lastNetwork.rearCamberAngle) && Near(frontFlange, lastNetwork.frontFlangePosition) &&
           Near(rearFlange, lastNetwork.rearFlangePosition);
}

void TuningApplier::CacheNetworkTuning(int rimCategory, float suspension, float frontCamber, float rearCamber,
                                       float frontFlange, float rearFlange, int tireConfig) {
    hasNetworkTuningState = true;
    lastNetworkRimCategory = rimCategory;
    // The list goes by position and has the suspension fifth, while the parameters and the stream
    // have it first.
    lastNetwork = {frontCamber, rearCamber, frontFlange, rearFlange, suspension, tireConfig};
}

void TuningApplier::ApplyNetworkTuningUpgrade(int rimCategory, float suspension, float frontCamber, float rearCamber,
                                              float frontFlange, float rearFlange, int tireConfig) {
    Lift(suspension);
    ApplyNetworkRimSize(rimCategory, tireConfig);
    if (camber) camber->ApplyAll(frontCamber, rearCamber, frontFlange, rearFlange);
}

void TuningApplier::WriteStream(rooms::Values& stream) {
    // Until a saved tuning has been applied, the defaults go out with category Black, which
    // `ApplyNetworkRimSize` skips as not custom.
    const TuningData sent = currentTuningData.value_or(TuningData{});
    // `ReadStream` reads by position: 0 suspension, 1 and 2 camber, 3 and 4 flange, 5 tyre size, 6
    // rim category. A change of order here needs the same change there.
    stream = {sent.suspensionHeight,
              sent.frontCamberAngle,
              sent.rearCamberAngle,
              sent.frontFlangePosition,
              sent.rearFlangePosition,
              int32_t{sent.tireConfig},
              static_cast<int32_t>(currentTuningData ? currentRimCategory : RimCategory::Black)};
}

void TuningApplier::ReadStream(rooms::ValueReader& stream, rooms::Player& sender) {
    if (!view) view = GetInParent<rooms::View>();
    // A tuning counts only when it comes from the player who owns this car, and never for one's
    // own car.
    if (!view || view->IsMine() || view->Owner() != &sender) return;
    std::array<double, 7> numbers{};
    // Any numeric type will do; one that is missing, of another type or not finite drops the whole message.
    if (!stream.ReadNumbers(numbers)) {
        // Warns once per component, as a sender may repeat a bad message with every update.
        if (!std::exchange(loggedBadNetworkTuningPayload, true))
            Log::Warning("[TuningApplier] {} sent a tuning that cannot be read.", GetObject().name);
        return;
    }
    const auto single = [&](int i) { return static_cast<float>(numbers[i]); };
    const float suspension = single(0), frontCamber = single(1), rearCamber = single(2);
    const float frontFlange = single(3), rearFlange = single(4);
    // Checked again after narrowing: 1e300 is finite as a double but too large for a float, and
    // would otherwise end up in the positions and angles of the model.
    if (!std::isfinite(suspension) || !std::isfinite(frontCamber) || !std::isfinite(rearCamber) ||
        !std::isfinite(frontFlange) || !std::isfinite(rearFlange))
        return;
    const int tireConfig = math::ToInt(numbers[5]);
    const int rimCategory = math::ToInt(numbers[6]);
    // A repeat ends here, which saves posing the car again and logging the rim warning each time.
    if (IsSameNetworkTuning(rimCategory, suspension, frontCamber, rearCamber, frontFlange, rearFlange, tireConfig))
        return;
    CacheNetworkTuning(rimCategory, suspension, frontCamber, rearCamber, frontFlange, rearFlange, tireConfig);
    ApplyNetworkTuningUpgrade(rimCategory, suspension, frontCamber, rearCamber, frontFlange, rearFlange, tireConfig);
}
