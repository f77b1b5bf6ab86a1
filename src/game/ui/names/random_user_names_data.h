#pragma once

#include "engine/core/object.h"

#include <vector>

/// Makes player names of an adjective and a noun: the catalog "RandomUserNamesData".
class RandomUserNamesData : public Object {
public:
    static constexpr int USERNAME_MAX_LENGTH = 15;

    void Describe(Fields& fields) override;

    std::string GetRandomValidName() const;
    /// Empty when no noun is that short.
    std::string GetRandomNoun(int limit) const;
    /// Whether this could be one of the names that it makes.
    bool IsNameCanGeneratedRandom(std::string_view name) const;

private:
    std::vector<std::string> adjectiveList;
    std::vector<std::string> nounList;
};
