#pragma once

#include "game/server/transport/models/envelope.h"

namespace ZubZorphAPI::Models {

NAMED_ENUM(AvatarType, User = 0, Team = 1);
NAMED_ENUM(AvatarCategory, Default = 0, Event = 1);

/// One server avatar image.
struct AvatarInfo {
    void Describe(Fields& fields);

    /// The avatar's id (capital I).
    int Id = 0;
    /// The image's version.
    int version = 0;
    std::string avatarName;
    /// The image file (PNG or JPEG).
    Bytes avatarImage;
    /// Set by the avatar service when it stores the avatar.
    std::optional<DateTime> downloadDate;
};

struct GetAvatarInfoResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::vector<AvatarInfo> avatarInfos;
};

struct AvatarDetail {
    void Describe(Fields& fields);

    int Id = 0;
};

struct GetUserAvatarsResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::vector<int> defaultAvatars;
    std::vector<int> availableAvatars;
    int selectedAvatar = 0;
};

struct SelectAvatarRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    std::optional<std::string> userId;
    int avatarId = 0;
};

struct ClaimAvatarRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    std::optional<std::string> userId;
    std::vector<int> avatarIds;
};

struct ClaimAvatarResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::vector<int> succes;
    /// Travels as "error", in place of the envelope's.
    std::vector<int> refusedIds;
};

struct GetAvatarInfoRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    int avatarId = 0;
};

} // namespace ZubZorphAPI::Models
