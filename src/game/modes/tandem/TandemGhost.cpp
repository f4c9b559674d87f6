/*
 * Turns a recorded run into a moving car body that the physics can collide with. Loading checks
 * and trims the frames, copies meshes and solid shapes from a source car, notes where its wheels
 * are, and sets the clock to zero. From then on each fixed step advances the clock, blends two
 * neighbouring frames into a target pose and pushes the body there, while the late update turns
 * the wheels from the steering and pitch which that step stored. Reaching the last frame stops
 * playback, which destroys the body and drops the run.
 */
#include "game/modes/tandem/TandemGhost.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "game/common/DriveSession.h"
#include "game/vehicle/Vehicle.h"

namespace TandemMode {

namespace {

using ReplayFile = TandemReplaySaver::ReplayFile;
using ReplayFrame = TandemReplaySaver::ReplayFrame;

constexpr int kLeastFrames = 10;
constexpr int kStandingSearch = 300;    ///< frames in which the first move is looked for
// Compared with a squared length, so it stands for half a metre and needs no square root.
constexpr float kMovedSquared = 0.25f;  ///< m², from the first frame's place
constexpr int kStandingKept = 5;        ///< frames of standing kept before the first move
constexpr float kGhostMass = 1500.f;    ///< kg
constexpr float kFarBelow = -1000.f;    ///< m, where the look's copy is read

// Built on the first call and then shared by the ghost's copied colliders.
const PhysicsMaterialPtr& GhostSlippery() {
    static const PhysicsMaterialPtr material = std::make_shared<PhysicsMaterial>(PhysicsMaterial{
        .name = "GhostSlippery",
        .friction = 0.1f,
        .bounciness = 0.15f,
        .frictionCombine = PhysicsMaterial::Combine::Minimum,
        .bounceCombine = PhysicsMaterial::Combine::Maximum,
    });
    return material;
}

/// What a ghost never copies: whatever plays, films, lights or shows something of a car of its own.
bool IsSkipped(const Object& object) {
    // The caller does not descend into a skipped object, so its whole subtree is left out with it.
    // The root handed to CopyLook is not tested.
    if (!object.IsActiveSelf()) return true;
    return object.Get<ParticleEmitter>() || object.Get<Camera>() || object.Get<Canvas>() || object.Get<AudioSource>() ||
           object.Get<AudioListener>();
}

Pose PoseOf(const ReplayFrame& frame) {
    // The quaternion takes w first, unlike the position's x, y, z order.
    return {{frame.px, frame.py, frame.pz}, Quat(frame.rw, frame.rx, frame.ry, frame.rz)};
}

/// The solid shapes of `from`, on `to`. A triangle mesh becomes its hull, as a moving body needs.
void CopyColliders(const Object& from, Object& to) {
    for (const Collider* collider : from.GetAll<Collider>()) {
        // A trigger has no solid surface, so copying it as a plain collider would give the ghost a
        // wall where the car has none.
        if (collider->IsTrigger()) continue;
        Collider* copy = nullptr;
        if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
            copy = &to.Add<BoxCollider>(box->Size(), box->Center());
        } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
            copy = &to.Add<SphereCollider>(sphere->Radius(), sphere->Center());
        } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
            copy = &to.Add<CapsuleCollider>(capsule->Radius(), capsule->Height(), capsule->Center());
        } else if (const auto* convex = dynamic_cast<const ConvexCollider*>(collider)) {
            copy = &to.Add<ConvexCollider>(convex->Points());
        } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider); mesh && mesh->GetMesh()) {
            copy = &to.Add<ConvexCollider>(mesh->GetMesh()->Vertices());
        }
        if (copy) copy->material = GhostSlippery();
    }
}

void CopyLook(const Object& from, Object& to) {
    if (const auto* renderer = from.Get<MeshRenderer>()) renderer->CloneOnto(to);
    CopyColliders(from, to);
    for (int index = 0; index < from.ChildCount(); ++index) {
        const Object& child = *from.Child(index);
        if (IsSkipped(child)) continue;
        Object& copy = to.AddChild(child.name, child.LocalPose());
        copy.SetLocalScale(child.LocalScale());
        copy.layer = child.layer;
        CopyLook(child, copy);
    }
}

}  // namespace

std::optional<Pose> TandemGhost::GhostTransform() const {
    if (!_ghostObj) return std::nullopt;
    return _ghostObj->WorldPose();
}

bool TandemGhost::IsReplayUsable(const ReplayFile* replay) {
    // Null is tested first because the other checks read through the pointer. The upper bound on
    // the count lets later code index by it without running past the frames.
    return replay && !replay->frames.empty() && replay->frameCount >= kLeastFrames &&
           replay->frameCount <= static_cast<int>(replay->frames.size());
}

// With the first move at frame 40, 35 frames go and the old frame 35 becomes the first. A move at
// frame 5 or earlier, or none within the search, leaves the run as it is.
void TandemGhost::SkipStandingStart(ReplayFile& replay) {
    const int total = replay.frameCount;
    if (total < 2) return;
    const Vec3 first = PoseOf(replay.frames[0]).position;
    const int last = std::min(total, kStandingSearch);
    int moved = -1;
    for (int index = 1; index < last; ++index) {
        if (math::SqrLength(PoseOf(replay.frames[index]).position - first) > kMovedSquared) {
            moved = index;
            break;
        }
    }
    if (moved < kStandingKept + 1) return;
    const int dropped = moved - kStandingKept;
    // The kept frames hold their old time stamps, so playback has to take its start time from the
    // new first frame, after this cut.
    replay.frames.erase(replay.frames.begin(), replay.frames.begin() + dropped);
    replay.frameCount = total - dropped;
}

bool TandemGhost::LoadAndPlay(std::string_view filename, const Template* visualSource) {
    // The old ghost goes first, so a load that fails further down leaves nothing playing.
    Stop();
    TandemReplaySaver::ReplayPtr replay = TandemReplaySaver::Load(filename);
    if (!IsReplayUsable(replay.get())) return false;
    // Frames beyond the count are cut off. The check above rules out a count larger than the list,
    // so this never pads it with blank frames.
    replay->frames.resize(replay->frameCount);
    SkipStandingStart(*replay);
    // Trimming can make a run too short: 12 frames with the first move at frame 9 lose 4 and keep
    // 8, which is refused here.
    if (!IsReplayUsable(replay.get())) return false;

    const DriveSession* session = DriveSession::Current();
    Object* playerCar = session ? session->GetSpawnedCar() : nullptr;
    if (!playerCar) return false;

    // The copy lies under an inactive holder, so that none of its hooks run: its marker, upgrades, effects and room
    // view would take it for the player's car.
    Object* holder = nullptr;
    Object* source = playerCar;
    if (visualSource && *visualSource) {
        holder = &scene::NewObject("TempWheelReaderHolder", {{0.f, kFarBelow, 0.f}});
        holder->SetActive(false);
        source = &scene::Instantiate(*visualSource, *holder);
        source->name = "TempWheelReader";
    }
    // The body must exist before the wheels are read, since ReadWheels looks up their counterparts
    // in it.
    BuildBody(*source);
    ReadWheels(*source);
    // The wheel entries point into the ghost and the angles are copied, so the temporary source
    // can go now.
    if (holder) holder->Destroy();

    _fileData = std::move(replay);
    _totalFrames = _fileData->frameCount;
    _startTime = _fileData->frames.front().t;
    _wheelPitch.assign(_wheels.size(), 0.f);
    const Pose start = PoseOf(_fileData->frames.front());
    _ghostObj->SetPose(start);
    _ghostRb->SetPose(start);
    _target = start;
    _frameIndex = 0;
    _playbackTime = 0.f;
    _isPlaying = true;
    _paused = false;
    return true;
}

void TandemGhost::BuildBody(Object& source) {
    Object& ghost = scene::NewObject("TandemGhost");
    ghost.layer = source.layer;
    CopyLook(source, ghost);
    auto& body = ghost.Add<RigidBody>(kGhostMass);
    body.linearDrag = 0.1f;
    body.angularDrag = 3.f;
    body.useGravity = false;
    body.interpolate = true;
    _ghostObj = ghost;
    _ghostRb = body;
}

void TandemGhost::ReadWheels(Object& source) {
    _wheels.clear();
    _maxSteerAngle = 0.f;
    auto* vehicle = source.Get<Durvane::Vehicle>();
    // Without a vehicle or axles the list stays empty, and the ghost still drives but its wheels
    // do not turn.
    if (!vehicle || vehicle->mAxleList.empty()) return;
    _maxSteerAngle = vehicle->mAxleList.front().mMaxSteerAngle;
    // Slots are fixed by axle and side, so a wheel that is not found leaves an empty slot instead
    // of shifting the later ones away from their recorded pitches.
    _wheels.resize(vehicle->mAxleList.size() * 2);
    for (size_t axle = 0; axle < vehicle->mAxleList.size(); ++axle) {
        const Durvane::Axle& each = vehicle->mAxleList[axle];
        for (int side = 0; side < 2; ++side) {
            const Durvane::Wheel& wheel = side == 0 ? each.mWheelLeft : each.mWheelRight;
            // Before its hooks run, a car names its wheels only by the template's convention.
            const std::string name =
                wheel.mWheelTransform ? wheel.mWheelTransform->name : fmt::format("{}{}Wheel", axle, side ? 'R' : 'L');
            if (!source.FindDescendant(name)) continue;
            const float sign = side == 0 ? 1.f : -1.f;
            _wheels[axle * 2 + side] = {.wheel = _ghostObj->FindDescendant(name),
                                        .camber = each.mCamberAngle * sign,
                                        .toe = each.mToeAngle * sign,
                                        .isRightSide = side == 1};
        }
    }
}

void TandemGhost::Stop() {
    _isPlaying = false;
    if (_ghostObj) _ghostObj->Destroy();
    _ghostObj = nullptr;
    _ghostRb = nullptr;
    _fileData.reset();
    _wheels.clear();
}

void TandemGhost::OnFixedUpdate() {
    if (!_isPlaying || !_ghostRb) return;
    const float step = Time::Delta();
    // A paused body is held where it stands: without gravity, a push from the ground or a car would carry it away
    // for as long as the pause lasts.
    if (_paused) return MoveBodyTo(_target, step);
    // The frame index only moves forward, so a negative speed is held at zero.
    _playbackTime += step * std::max(PlaybackSpeed, 0.f);
    const std::vector<ReplayFrame>& frames = _fileData->frames;
    const float now = _startTime + _playbackTime;
    while (_frameIndex + 1 < _totalFrames && now >= frames[_frameIndex + 1].t) ++_frameIndex;
    // Returning here keeps the next frame's index valid below. Stop also frees the frames, so
    // nothing may read them afterwards.
    if (_frameIndex >= _totalFrames - 1) return Stop();

    const ReplayFrame& frame = frames[_frameIndex];
    const ReplayFrame& next = frames[_frameIndex + 1];
    _steer = frame.steer;
    // The run and the car may differ in wheel count; wheels without a recorded pitch keep their
    // zero.
    const size_t pitches = std::min(_wheelPitch.size(), frame.wheelPitch.size());
    std::copy_n(frame.wheelPitch.begin(), pitches, _wheelPitch.begin());
    Pose target = PoseOf(frame);
    // Frames a millisecond or less apart are not blended, which avoids dividing by almost nothing.
    // Otherwise stamps 2.0 and 2.1 with the clock at 2.025 give a quarter of the way.
    if (next.t - frame.t > 0.001f) {
        const float f = math::Clamp01((now - frame.t) / (next.t - frame.t));
        const Pose after = PoseOf(next);
        target = {math::Lerp(target.position, after.position, f), math::Slerp(target.rotation, after.rotation, f)};
    }
    _target = target;
    MoveBodyTo(target, step);
}

void TandemGhost::MoveBodyTo(const Pose& target, float step) {
    if (step > 0.0001f) {
        // A target 0.3 m away with a 0.02 s step needs 15 m/s; a body already moving at 14 m/s
        // that way gets 1 m/s more. Reading the current velocity each step also corrects what drag
        // or a hit changed.
        const Vec3 needed = (target.position - _ghostRb->Position()) / step - _ghostRb->Velocity();
        _ghostRb->AddForce(needed, Push::VelocityChange);
    }
    _ghostRb->MoveRotation(target.rotation);
}

void TandemGhost::OnLateUpdate() {
    if (!_isPlaying || _paused) return;
    const size_t count = std::min(_wheels.size(), _wheelPitch.size());
    for (size_t index = 0; index < count; ++index) {
        const WheelPose& pose = _wheels[index];
        if (!pose.wheel) continue;
        // The first two slots are the front entry of the axle list, so the other wheels get no
        // steering.
        const float steer = index < 2 ? _steer * _maxSteerAngle : 0.f;
        float spin = glm::degrees(_wheelPitch[index]);
        if (pose.isRightSide) spin = -spin;
        // The rightmost rotation acts first: the wheel spins about its own axle, then leans, then
        // turns. In another order the spin would swing the camber and steering round with it.
        pose.wheel->SetLocalRotation(math::AngleAxis(pose.toe + steer, math::kUp) *
                                     math::AngleAxis(pose.camber, math::kForward) *
                                     math::AngleAxis(spin, math::kRight));
    }
}

void TandemGhostCollider::OnTriggerEnter(Collider& other) {
    // The search goes up through the parents, so a collider on a child part of a car counts too.
    if (other.GetObject().GetInParent<Durvane::Vehicle>()) OnPlayerCollision.Raise();
}

}  // namespace TandemMode
