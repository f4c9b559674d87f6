/*
 * Runs one chat connection over a Beast websocket stream. OpenChatSocket rebinds the TCP socket to
 * the given context and posts Accept there; once the handshake succeeds, the socket joins the
 * channels, and Read and OnFrame then take turns, one message at a time. Outgoing frames pass
 * through Queue, and WriteNext sends them singly in order. Pending handlers hold shared ownership,
 * so the socket lives as long as work is outstanding and its destructor gives the user's place
 * back. After construction its state changes on the context's thread, which is why Deliver and
 * Disconnect post their work there.
 */
#include "server/backend/chat/ChatSocket.h"

#include <deque>

#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include "server/backend/chat/ChatChannels.h"

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using boost::system::error_code;

namespace backend {
namespace {

class ChatSocket final : public ChatPeer {
public:
    ChatSocket(asio::ip::tcp::socket socket, ChatChannels& channels, const ChatOptions& options, ChatCaller caller,
               std::shared_ptr<const void> connection)
        : ChatPeer(std::move(caller)),
          connection(std::move(connection)),
          stream(std::move(socket)),
          channels(channels),
          unsentLimit(options.unsentBytes) {
        // With a silence of 30 seconds, a ping goes out after 15 quiet seconds and the stream
        // times out after 30. The handshake limit covers the closing handshake too, so a silent
        // client cannot hold a closing socket open.
        websocket::stream_base::timeout timeout{};
        timeout.handshake_timeout = options.silence;
        timeout.idle_timeout = options.silence;
        timeout.keep_alive_pings = true;
        stream.set_option(timeout);
        stream.read_message_max(options.frameBytes);
        stream.auto_fragment(false);
    }

    // A socket whose handshake failed never joined the channels, so it returns just its admission;
    // an opened one must be released from them as well.
    ~ChatSocket() override {
        if (opened) {
            channels.Release(*this, true);
        } else {
            channels.Withdraw(userId);
        }
    }

    void Accept(const boost::beast::http::request<boost::beast::http::string_body>& upgrade) {
        stream.async_accept(upgrade, [self = Self()](error_code error) {
            if (error) return;
            self->opened = true;
            self->channels.Open(self);
            self->Read();
        });
    }

    // The channels call these under their lock. The work takes the only owner that they make, so that the socket
    // never ends in here, where its end would wait for that lock.
    void Deliver(std::shared_ptr<const std::string> frame) override {
        // The lock comes back empty once destruction has begun, where shared_from_this would
        // throw; a late frame is then dropped.
        auto self = std::static_pointer_cast<ChatSocket>(weak_from_this().lock());
        if (!self) return;
        // The executor is copied first because the posted work may finish, and destroy the stream,
        // before post returns.
        const auto executor = stream.get_executor();
        asio::post(executor,
                   [self = std::move(self), frame = std::move(frame)]() mutable { self->Queue(std::move(frame)); });
    }

    void Disconnect() override {
        auto self = std::static_pointer_cast<ChatSocket>(weak_from_this().lock());
        if (!self) return;
        const auto executor = stream.get_executor();
        asio::post(executor, [self = std::move(self)] { self->Drop(); });
    }

private:
    std::shared_ptr<ChatSocket> Self() { return std::static_pointer_cast<ChatSocket>(shared_from_this()); }

    /// A reader that lets too much pile up is dropped, so that it holds up nobody.
    void Queue(std::shared_ptr<const std::string> frame) {
        if (closing) return;
        // The frame being written counts too. With a limit of 1,048,576 and 1,048,000 bytes
        // waiting, a frame of 600 drops the socket, while one of 576 still fits.
        if (unsentBytes + frame->size() > unsentLimit) return Drop();
        unsentBytes += frame->size();
        unsent.push_back(std::move(frame));
        // A frame stays at the front until its write completes, so a size of one means that no
        // write is running. Beast allows one at a time.
        if (unsent.size() == 1) WriteNext();
    }

    // Closes TCP without a closing handshake. The pending read and write then fail, and their
    // handlers let go of the socket. The byte count may go stale, as Queue returns early from here
    // on.
    void Drop() {
        closing = true;
        unsent.clear();
        error_code ignored;
        stream.next_layer().close(ignored);
    }

    void Read() {
        stream.async_read(buffer, [self = Self()](error_code error, std::size_t) {
            if (error) return;
            self->OnFrame();
        });
    }

    void OnFrame() {
        if (!stream.got_text()) return Close(websocket::close_code::unknown_data);
        const auto data = buffer.cdata();
        const ChatChannels::Outcome outcome =
            channels.Handle(*this, std::string_view(static_cast<const char*>(data.data()), data.size()));
        // Handle reads a view into this buffer, so the bytes must stay until it has returned.
        buffer.consume(buffer.size());
        if (outcome.closeCode) return Close(static_cast<websocket::close_code>(outcome.closeCode));
        if (!outcome.answer.empty()) Queue(std::make_shared<const std::string>(outcome.answer));
        // If Queue has just dropped the socket, this read fails at once and the loop ends there.
        Read();
    }

    void Close(websocket::close_code code) {
        if (closing) return;
        closing = true;
        unsent.clear();
        stream.async_close(code, [self = Self()](error_code) {});
    }

    /// The write holds its own frame, so that nothing that empties the queue meanwhile can free the bytes it sends.
    void WriteNext() {
        stream.text(true);
        std::shared_ptr<const std::string> frame = unsent.front();
        const auto bytes = asio::buffer(*frame);
        stream.async_write(bytes, [self = Self(), frame = std::move(frame)](error_code error, std::size_t) {
            // Close or Drop may have emptied the queue during the write, leaving nothing to count
            // off or pop.
            if (error || self->closing || self->unsent.empty() || self->unsent.front() != frame) return;
            self->unsentBytes -= frame->size();
            self->unsent.pop_front();
            if (!self->unsent.empty()) self->WriteNext();
        });
    }

    // Declared first so that it is destroyed last, after the stream has closed its TCP socket.
    std::shared_ptr<const void> connection;
    websocket::stream<asio::ip::tcp::socket> stream;
    ChatChannels& channels;
    std::size_t unsentLimit;
    boost::beast::flat_buffer buffer;
    std::deque<std::shared_ptr<const std::string>> unsent;
    std::size_t unsentBytes = 0;
    bool opened = false;
    bool closing = false;
};

}  // namespace

void OpenChatSocket(asio::io_context& context, asio::ip::tcp::socket socket,
                    boost::beast::http::request<boost::beast::http::string_body> upgrade, ChatChannels& channels,
                    const ChatOptions& options, ChatCaller caller, std::shared_ptr<const void> connection) {
    error_code error;
    // A socket cannot change its context, so the native handle is released and assigned to a new
    // one. The protocol must be read while the old socket still has the handle.
    const auto protocol = socket.local_endpoint(error).protocol();
    asio::ip::tcp::socket moved(context);
    if (!error) moved.assign(protocol, socket.release(error), error);
    // No ChatSocket exists yet to return the place in its destructor.
    if (error) return channels.Withdraw(caller.userId);
    const auto chat =
        std::make_shared<ChatSocket>(std::move(moved), channels, options, std::move(caller), std::move(connection));
    asio::post(context, [chat, upgrade = std::move(upgrade)] { chat->Accept(upgrade); });
}

}  // namespace backend
