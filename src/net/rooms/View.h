#pragma once

#include <tuple>

#include "engine/scene/Component.h"
#include "net/rooms/Room.h"
#include "net/rooms/ValueReader.h"

namespace rooms {

class Client;

/// For a component whose state follows its owner's on every other device. A view streams all such components that
/// the template put on or below its object. Values that stay the same are repeated only about once a second.
class Observed {
public:
    virtual ~Observed() = default;

    /// On the owner's device: `stream = {speed, lightsOn};`
    virtual void WriteStream(Values& stream) = 0;

    /// On the others: `if (!stream.Read(speed, lightsOn)) return;`
    virtual void ReadStream(ValueReader& stream, Player& sender) = 0;
};

/// Who made a remote call, as stamped by the server. The sender of a buffered call may have left since.
struct Caller {
    Actor actor = 0;
    bool wasMaster = false;
    bool ownsView = false;
};

/// Gives its object one identity on every device in the room, for remote calls and streams.
class View : public Component {
public:
    /// A view for a template: instantiating it through the client gives it an id.
    View();

    /// A view that every device builds itself, under an id from 1 to 999. The master owns it.
    explicit View(ViewId fixedId);

    /// 0 for an object that exists on this device alone.
    ViewId Id() const { return id; }

    /// True for an object that exists on this device alone, too.
    bool IsMine() const;

    /// Null outside a room.
    Player* Owner() const;

    /// The client that instantiated it, or else the game's.
    Client& GetClient() const { return *client; }

    /// Makes `method` the handler of a remote call. It may take a `Caller` first. A call whose arguments do not have
    /// exactly the method's types, or are not finite, is dropped. A disabled component still gets its calls.
    template <class T, class... Args>
    void Handle(std::string name, T& component, void (T::*method)(Args...)) {
        AddHandler(std::move(name), component, [&component, method](ValueReader& reader, const Caller&) {
            return Invoke<Args...>(reader, [&](auto&... values) { (component.*method)(values...); });
        });
    }

    template <class T, class... Args>
    void Handle(std::string name, T& component, void (T::*method)(const Caller&, Args...)) {
        AddHandler(std::move(name), component, [&component, method](ValueReader& reader, const Caller& caller) {
            return Invoke<Args...>(reader, [&](auto&... values) { (component.*method)(caller, values...); });
        });
    }

    /// Makes a remote call on this view. It reaches the sender too through the server, never inside this call.
    /// Outside a room nothing happens.
    template <class... Args>
    void Call(std::string name, Target target, const Args&... arguments) {
        Send(std::move(name), target, Values{Value(arguments)...});
    }

    int Priority() const override { return kEnginePriority; }

private:
    friend class ViewTable;

    using Invoker = std::function<bool(ValueReader&, const Caller&)>;

    struct Handler {
        Ref<Component> component;
        Invoker invoke;
    };

    struct Source {
        Ref<Observed> component;
        Values lastWritten;
        int ticksUnchanged = 0;
    };

    template <class... Args>
    static bool Invoke(ValueReader& reader, auto call) {
        std::tuple<std::decay_t<Args>...> arguments;
        const auto read = [&](auto&... values) { return reader.Read(values...) && reader.Remaining() == 0; };
        if (!std::apply(read, arguments)) return false;
        std::apply(call, arguments);
        return true;
    }

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void AddHandler(std::string name, Component& component, Invoker invoke);
    void Send(std::string name, Target target, Values arguments);
    void SendStream();
    void Receive(const notice::Called& call);
    void Receive(const notice::Streamed& stream, Player& sender);

    Ref<Client> client;
    ViewId id = 0;
    std::map<std::string, Handler> handlers;
    std::vector<Source> sources;
    double nextStreamAt = 0;
};

}  // namespace rooms
