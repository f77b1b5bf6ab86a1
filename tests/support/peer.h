#pragma once

#include "engine/platform/file_descriptor.h"

#include <arpa/inet.h>
#include <future>

#include <gmock/gmock.h>

/// A port on this machine that gives one prepared answer, so that answers can be as broken as a test likes.
class Peer {
public:
    Peer() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        EXPECT_EQ(bind(listener.Number(), generic, size), 0);
        listen(listener.Number(), 1);
        getsockname(listener.Number(), generic, &size);
        baseUrl = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
        url = baseUrl + "/path?key=secret";
    }

    /// Gives what the client sent.
    std::future<std::string> Answer(std::string answer) {
        return std::async(std::launch::async, [this, answer] {
            const FileDescriptor connection(accept(listener.Number(), nullptr, nullptr));
            send(connection.Number(), answer.data(), answer.size(), MSG_NOSIGNAL);
            shutdown(connection.Number(), SHUT_WR);
            std::string request;
            for (char byte = 0; read(connection.Number(), &byte, 1) == 1;) {
                request += byte;
            }
            return request;
        });
    }

    /// Ends a wait for a client that never came, with an empty request.
    void Release() {
        const FileDescriptor client(socket(AF_INET, SOCK_STREAM, 0));
        sockaddr_in address{};
        socklen_t size = sizeof address;
        getsockname(listener.Number(), reinterpret_cast<sockaddr*>(&address), &size);
        connect(client.Number(), reinterpret_cast<sockaddr*>(&address), size);
    }

    std::string baseUrl;
    std::string url;

private:
    FileDescriptor listener{socket(AF_INET, SOCK_STREAM, 0)};
};
