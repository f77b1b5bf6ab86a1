#include "game/server/transport/models/envelope.h"

#include "engine/core/crypto.h"
#include "engine/core/fields.h"
#include "game/foundation/storage/qz_player_prefs.h"

namespace ZubZorphAPI::Models {

namespace {

DateTime InUtc(DateTime date) {
    return date.Kind() == DateTimeKind::Local ? date.ToUniversalTime() : date.WithKind(DateTimeKind::Utc);
}

} // namespace

void Error::Describe(Fields& fields) {
    fields("errorCode", errorCode);
    fields("message", message);
}

void ZubZorphRequestCommon::Describe(Fields& fields) {
    fields("authenticationContext", authenticationContext);
}

void ZubZorphResultCommon::Describe(Fields& fields) {
    fields("requestDate", requestDate);
    fields("error", error);
    fields("customData", customData);
}

void DescribeUtc(Fields& fields, std::string_view name, DateTime& date) {
    fields(name, date);
    if (fields.IsReading()) {
        date = InUtc(date);
    }
}

void DescribeUtc(Fields& fields, std::string_view name, std::optional<DateTime>& date) {
    fields(name, date);
    if (fields.IsReading() && date) {
        date = InUtc(*date);
    }
}

bool IsCurrentUser(const std::string& userId) {
    return !userId.empty() && userId == QZPlayerPrefs::GetString(PlayerprefKeys::userID);
}

} // namespace ZubZorphAPI::Models

using ZubZorphAPI::Models::Bytes;

Bytes Codec<Bytes>::FromText(const std::string& text) {
    return {Crypto::FromBase64(text)};
}

std::string Codec<Bytes>::ToText(const Bytes& bytes) {
    return Crypto::ToBase64(bytes.data);
}
