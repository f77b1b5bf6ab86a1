/*
 * Pairs the members of the avatar models with their wire names for a `Fields` visitor. Requests
 * visit their own members first and the common ones last; results start with the envelope, except
 * `ClaimAvatarResult`. The names are the contract with the server, so renaming a C++ member must
 * leave its string as it is.
 */
#include "game/server/transport/models/avatar_models.h"

#include "engine/core/fields.h"

namespace ZubZorphAPI::Models {

void AvatarInfo::Describe(Fields& fields) {
    fields("Id", Id);
    fields("version", version);
    fields("avatarName", avatarName);
    fields("avatarImage", avatarImage);
    DescribeUtc(fields, "downloadDate", downloadDate);
}

void GetAvatarInfoResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("avatarInfos", avatarInfos);
}

void AvatarDetail::Describe(Fields& fields) {
    fields("Id", Id);
}

void GetUserAvatarsResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("defaultAvatars", defaultAvatars);
    fields("availableAvatars", availableAvatars);
    fields("selectedAvatar", selectedAvatar);
}

void SelectAvatarRequest::Describe(Fields& fields) {
    fields("userId", userId);
    fields("avatarId", avatarId);
    ZubZorphRequestCommon::Describe(fields);
}

void ClaimAvatarRequest::Describe(Fields& fields) {
    fields("userId", userId);
    fields("avatarIds", avatarIds);
    ZubZorphRequestCommon::Describe(fields);
}

// Skips the envelope's `Describe`, because `refusedIds` takes the name "error" here. Visiting the
// envelope as well would describe two members under one name; as it is, the inherited members keep
// their defaults.
void ClaimAvatarResult::Describe(Fields& fields) {
    fields("succes", succes);
    fields("error", refusedIds);
}

void GetAvatarInfoRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("avatarId", avatarId);
    ZubZorphRequestCommon::Describe(fields);
}

} // namespace ZubZorphAPI::Models
