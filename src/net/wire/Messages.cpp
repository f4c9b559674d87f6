#include "net/wire/Messages.h"

#include <bit>
#include <cstring>

#include <boost/pfr/core.hpp>

namespace rooms {

namespace {

static_assert(std::endian::native == std::endian::little, "numbers are copied to the wire as they lie in memory");

constexpr int kMaxTableDepth = 4;

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

template <class T>
concept Record = std::is_aggregate_v<T>;

constexpr auto LastOf(Target) {
    return Target::OthersBuffered;
}

constexpr auto LastOf(Operation) {
    return Operation::Other;
}

constexpr auto LastOf(Refusal) {
    return Refusal::SeatTaken;
}

class Writer {
public:
    Bytes bytes;

    void Put(Scalar auto value) { Append(&value, sizeof value); }
    void Put(const glm::vec3& v) { PutAll(v.x, v.y, v.z); }
    void Put(const glm::quat& q) { PutAll(q.x, q.y, q.z, q.w); }
    void Put(const Value& value) { Put(value.data); }

    void Put(const std::string& text) {
        PutCount(text.size());
        Append(text.data(), text.size());
    }

    void Put(const Table& table) {
        PutCount(table.size());
        for (const auto& [key, value] : table) PutAll(key, value);
    }

    template <class T>
    void Put(const std::vector<T>& list) {
        PutCount(list.size());
        for (const T& item : list) Put(item);
    }

    template <class... Types>
    void Put(const std::variant<Types...>& choice) {
        Put(static_cast<std::uint8_t>(choice.index()));
        std::visit([&](const auto& chosen) { Put(chosen); }, choice);
    }

    template <Record T>
    void Put(const T& record) {
        if constexpr (!std::is_empty_v<T>) boost::pfr::for_each_field(record, [&](auto& field) { Put(field); });
    }

private:
    void PutAll(const auto&... values) { (Put(values), ...); }

    /// Seven bits a byte, lowest first; the top bit says that more follow.
    void PutCount(std::size_t count) {
        for (; count >= 0x80; count >>= 7) bytes.push_back(static_cast<std::uint8_t>(count | 0x80));
        bytes.push_back(static_cast<std::uint8_t>(count));
    }

    void Append(const void* data, std::size_t size) {
        const auto* first = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), first, first + size);
    }
};

/// Every `Get` answers false as soon as the input cannot be what it is asked to read.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> packet) : rest(packet) {}

    bool AtEnd() const { return rest.empty(); }

    template <Scalar T>
    bool Get(T& value) {
        if (rest.size() < sizeof value) return false;
        if constexpr (std::is_same_v<T, bool>) {
            if (rest[0] > 1) return false;
        }
        std::memcpy(&value, rest.data(), sizeof value);
        rest = rest.subspan(sizeof value);
        if constexpr (std::is_enum_v<T>) return value <= LastOf(value);
        return true;
    }

    bool Get(glm::vec3& v) { return Get(v.x) && Get(v.y) && Get(v.z); }
    bool Get(glm::quat& q) { return Get(q.x) && Get(q.y) && Get(q.z) && Get(q.w); }
    bool Get(Value& value) { return Get(value.data); }

    bool Get(std::string& text) {
        const auto size = GetCount();
        if (!size) return false;
        text.assign(rest.begin(), rest.begin() + *size);
        rest = rest.subspan(*size);
        return true;
    }

    bool Get(Table& table) {
        const auto count = GetCount();
        if (!count || ++depth > kMaxTableDepth) return false;
        for (std::size_t i = 0; i < *count; ++i) {
            std::string key;
            if (!Get(key) || table.contains(key) || !Get(table[key])) return false;
        }
        --depth;
        return true;
    }

    template <class T>
    bool Get(std::vector<T>& list) {
        const auto count = GetCount();
        if (!count) return false;
        for (std::size_t i = 0; i < *count; ++i) {
            if (!Get(list.emplace_back())) return false;
        }
        return true;
    }

    /// A list of values nests as deeply as a table, and counts towards the same limit.
    bool Get(Values& list) {
        if (++depth > kMaxTableDepth) return false;
        const bool good = Get<Value>(list);
        --depth;
        return good;
    }

    template <class... Types>
    bool Get(std::variant<Types...>& choice) {
        std::uint8_t tag = 0;
        int index = 0;
        return Get(tag) && ((tag == index++ && Get(choice.template emplace<Types>())) || ...);
    }

    template <Record T>
    bool Get(T& record) {
        bool good = true;
        if constexpr (!std::is_empty_v<T>) {
            boost::pfr::for_each_field(record, [&](auto& field) { good = good && Get(field); });
        }
        return good;
    }

private:
    /// Whatever is counted takes at least a byte each, so no count is larger than what is left.
    std::optional<std::size_t> GetCount() {
        std::size_t count = 0;
        std::uint8_t byte = 0;
        for (int shift = 0; shift < 28 && Get(byte); shift += 7) {
            count |= static_cast<std::size_t>(byte & 0x7F) << shift;
            if (byte < 0x80) return count <= rest.size() ? std::optional(count) : std::nullopt;
        }
        return std::nullopt;
    }

    std::span<const std::uint8_t> rest;
    int depth = 0;
};

Bytes Encode(const auto& what) {
    Writer writer;
    writer.bytes.reserve(128);
    writer.Put(what);
    return std::move(writer.bytes);
}

template <class Message>
std::optional<Message> Decode(std::span<const std::uint8_t> packet, std::size_t maxSize) {
    Reader reader(packet);
    Message message;
    if (packet.size() > maxSize || !reader.Get(message) || !reader.AtEnd()) return std::nullopt;
    return message;
}

template <class Voice, class... Unreliable>
Delivery DeliveryAmong(const auto& message) {
    if (std::holds_alternative<Voice>(message)) return Delivery::Voice;
    return (std::holds_alternative<Unreliable>(message) || ...) ? Delivery::Unreliable : Delivery::Reliable;
}

}  // namespace

std::string_view Describe(Refusal refusal) {
    switch (refusal) {
        case Refusal::Invalid: return "The request is not valid now.";
        case Refusal::NotAllowed: return "This player may not do that.";
        case Refusal::TooLarge: return "A name or the properties are too large.";
        case Refusal::ServerFull: return "The server has no space for another room.";
        case Refusal::NameTaken: return "A room with this name already exists.";
        case Refusal::NoSuchRoom: return "The room does not exist.";
        case Refusal::RoomFull: return "The room is full.";
        case Refusal::RoomClosed: return "The room is closed.";
        case Refusal::WrongCode: return "The room code is wrong.";
        case Refusal::NoSeat: return "The room keeps no seat for this player.";
        case Refusal::NoMatch: return "No open room matches.";
        case Refusal::SeatTaken: return "This account already has a seat in the room.";
    }
    return {};
}

Delivery DeliveryOf(const Request& message) {
    return DeliveryAmong<request::Speak, request::Ping, request::Stream>(message);
}

Delivery DeliveryOf(const Notice& message) {
    return DeliveryAmong<notice::Spoken, notice::Pong, notice::Streamed>(message);
}

Bytes EncodeRequest(const Request& message) {
    return Encode(message);
}

Bytes EncodeNotice(const Notice& message) {
    return Encode(message);
}

std::size_t EncodedSize(const Table& table) {
    return Encode(table).size();
}

std::optional<Request> DecodeRequest(std::span<const std::uint8_t> packet) {
    return Decode<Request>(packet, kMaxRequestSize);
}

std::optional<Notice> DecodeNotice(std::span<const std::uint8_t> packet) {
    return Decode<Notice>(packet, kMaxNoticeSize);
}

}  // namespace rooms
