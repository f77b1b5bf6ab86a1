#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/task.h"

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// For the whole transfer, in real time.
    float timeoutSeconds = 25;
};

enum class HttpResult {
    Success,
    /// No complete answer: a refused address, no connection, a time-out, a bad certificate or an oversized body.
    ConnectionError,
    /// The server answered with a status of 400 or more.
    ProtocolError,
};

struct HttpResponse {
    bool IsSuccess() const { return result == HttpResult::Success; }

    HttpResult result = HttpResult::ConnectionError;
    /// 0 without an answer.
    int status = 0;
    std::string body;
    /// Empty on success; else the transport's words, or such as "HTTP/1.1 401 Unauthorized".
    std::string error;
};

/// Web requests, run by the frame loop. HTTPS is verified; plain HTTP is allowed to this machine only.
namespace Http {

/// Ends on a later frame and never throws: every failure is in the response.
TaskOf<HttpResponse> Send(HttpRequest request);
TaskOf<HttpResponse> Get(std::string url);

/// The number of requests whose answers have not arrived.
int InFlight();
/// Blocks until all of them have, so that a driver can hold virtual time. The next frame hands them to their callers.
void WaitForAnswers();

/// Whether the address names this machine.
bool IsLoopback(const std::string& url);

} // namespace Http
