#pragma once

#include <stdexcept>
#include <string>

namespace backend {

/// The gRPC status codes that the protocol uses.
enum class GrpcCode {
    None = 0,
    Unknown = 2,
    InvalidArgument = 3,
    NotFound = 5,
    AlreadyExists = 6,
    PermissionDenied = 7,
    ResourceExhausted = 8,
    Unimplemented = 12,
    Internal = 13,
    Unauthenticated = 16,
};

/// Why a backend call failed. The server throws it to refuse a request, and the client's tasks fail with it.
class BackendError : public std::runtime_error {
public:
    enum class Kind {
        Api,          ///< the server answered with a refusal; only this kind has status codes
        Timeout,      ///< no complete answer in time
        Cancelled,    ///< the client was closed first
        Io,           ///< the answer was cut short or made no sense
        HttpRequest,  ///< no answer at all, a refused connection included
    };

    BackendError(Kind kind, const std::string& message) : runtime_error(message), kind(kind) {}
    BackendError(int httpStatus, GrpcCode grpcCode, const std::string& message)
        : runtime_error(message), httpStatus(httpStatus), grpcCode(grpcCode) {}

    static BackendError Invalid(const std::string& message) { return {400, GrpcCode::InvalidArgument, message}; }
    static BackendError Unauthenticated(const std::string& message) {
        return {401, GrpcCode::Unauthenticated, message};
    }
    static BackendError NotFound(const std::string& message) { return {404, GrpcCode::NotFound, message}; }
    static BackendError Taken(const std::string& message) { return {409, GrpcCode::AlreadyExists, message}; }
    static BackendError TooMany(const std::string& message) { return {429, GrpcCode::ResourceExhausted, message}; }

    bool IsApi() const { return kind == Kind::Api; }
    bool IsInvalid() const { return httpStatus == 400 || grpcCode == GrpcCode::InvalidArgument; }
    bool IsUnauthenticated() const { return httpStatus == 401 || grpcCode == GrpcCode::Unauthenticated; }
    bool IsNotFound() const { return httpStatus == 404 || grpcCode == GrpcCode::NotFound; }
    bool IsTaken() const { return httpStatus == 409 || grpcCode == GrpcCode::AlreadyExists; }

    /// Whether the same call may well succeed later: the network failed, or the server is busy or broken.
    bool IsTransient() const {
        return httpStatus <= 0 || httpStatus == 408 || httpStatus == 425 || httpStatus == 429 || httpStatus >= 500;
    }

    Kind kind = Kind::Api;
    int httpStatus = 0;
    GrpcCode grpcCode = GrpcCode::None;
};

}  // namespace backend
