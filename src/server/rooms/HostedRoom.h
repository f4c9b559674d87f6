#pragma once

#include <array>
#include <set>

#include "server/rooms/Backlog.h"
#include "server/rooms/Outbox.h"

namespace rooms {

/// Nothing when a request was carried out, else why not.
using Verdict = std::optional<Refusal>;

/// One room on the server: its seats, its properties, and the rules for what members may say to each other.
class HostedRoom {
public:
    /// `listedBytesLimit` bounds the encoded size of what the lobby shows of the room.
    HostedRoom(Outbox& outbox, std::string name, std::string lobby, RoomOptions options, std::size_t listedBytesLimit);

    const std::string& Name() const { return name; }
    const std::string& Lobby() const { return lobby; }
    Listing AsListing() const;
    bool IsVisible() const { return options.visible; }
    bool Matches(const Table& filter) const;
    std::size_t SeatCount() const { return seats.size(); }
    bool HasListingTooLarge() const;

    /// Whether the room is closed by a code, and whether `code` opens it.
    bool HasCode() const;
    bool CodeOpens(std::string_view code) const;

    /// The time at which its last player went, while nobody is present.
    std::optional<double> EmptySince() const { return emptySince; }
    bool HasExpired(double now) const;

    /// True once after anything that the lobby shows has changed.
    bool TakeListingChange() { return std::exchange(listingChanged, false); }

    /// `account` is the user id that the applicant's ticket proves, if any: one account has one seat in a room.
    Verdict CheckEntry(const Applicant& applicant, std::string_view code, bool keptSeatOnly,
                       const std::optional<std::string>& account = {}) const;

    /// The connection that still sits in the applicant's seat (the server has not yet noticed that it is dead), or 0.
    PeerId OccupantOfSeat(const Applicant& applicant) const;

    /// Whether the applicant would take a seat that is kept for them, rather than a new actor number.
    bool KeepsSeatFor(const Applicant& applicant) const { return SeatOf(applicant) != nullptr; }

    /// Seats an applicant who passed `CheckEntry`, and whose seat, if any, is vacant. A kept seat of the same account
    /// under another secret makes way.
    void Enter(PeerId peer, const Applicant& applicant, const std::optional<std::string>& account = {});

    /// Who holds a live seat, as its user id and secret prove it.
    struct Occupant {
        Actor actor = 0;
        std::string knownAs;
    };
    std::optional<Occupant> LiveSeatOf(const Applicant& applicant) const;
    void Leave(PeerId peer, bool keepSeat, double now);
    void ReleaseExpiredSeats(double now);

    /// The connection that `sender` may kick under this actor number, or 0.
    PeerId KickTarget(PeerId sender, Actor actor) const;

    Verdict Handle(PeerId sender, request::SetRoomProperties& message);
    Verdict Handle(PeerId sender, request::SetPlayer& message);
    Verdict Handle(PeerId sender, request::Spawn& message);
    Verdict Handle(PeerId sender, request::Despawn& message);
    Verdict Handle(PeerId sender, request::Call& message);
    Verdict Handle(PeerId sender, request::Stream& message);
    Verdict Handle(PeerId sender, request::JoinVoice& message);
    Verdict Handle(PeerId sender, request::LeaveVoice& message);

    /// Relays a frame to the others in voice. Frames from outside voice, too large or too many are dropped unanswered.
    void Speak(PeerId sender, request::Speak& message, double now);

private:
    struct Seat {
        Member member;
        std::string userId;  ///< as the applicant gave it, which with the secret proves the seat
        std::string secret;
        std::string knownAs;  ///< the account's user id that a ticket proved, or an id of the room's own
        PeerId peer = 0;      ///< 0 while the seat is only kept
        double keptUntil = 0;
        std::set<ViewId> views;
        bool inVoice = false;
        /// When the last frames that went out were relayed, in a ring.
        std::array<double, kMaxVoiceFramesPerSecond> voiceFramesAt{};
        std::size_t voiceFramesRelayed = 0;
    };

    const Seat* SeatOf(const Applicant& applicant) const;
    Seat& SeatOf(PeerId peer);
    PeerId PeerOf(Actor actor) const;
    bool HasView(ViewId view) const;
    Table ListedProperties() const;
    Bytes Broadcast(const Notice& notice, PeerId except = 0);

    Outbox& outbox;
    std::string name;
    std::string lobby;
    RoomOptions options;
    std::size_t listedBytesLimit;
    std::map<Actor, Seat> seats;
    Backlog backlog;
    Actor lastActor = 0;
    Actor master = 0;
    std::optional<double> emptySince;
    bool listingChanged = true;
};

}  // namespace rooms
