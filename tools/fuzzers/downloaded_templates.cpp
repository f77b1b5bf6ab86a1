// Any bytes as a bundle that the download service hands over: the index of a feature's looks, or one look. The first
// byte picks the kind that reads the rest. A bundle must be refused with a ValueError or read whole, as the game
// loads it.

#include "engine/core/yaml.h"
#include "game/daily/bonus/daily_bonus_templates.h"
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed_templates.h"
#include "game/events/season_pass/zud_oriv_template.h"

#include <cstdio>
#include <cstdlib>

namespace {

template <class T>
void Read(const Value& bundle) {
    try {
        (void)FromAsset<T>(bundle);
    } catch (const ValueError&) {
    }
}

void ReadBundle(std::uint8_t kind, std::string_view text) {
    Value bundle;
    try {
        bundle = Yaml::Parse(text, "bundle");
    } catch (const ValueError&) {
        return;
    }
    switch (kind % 6) {
    case 0:
        Read<InGameEvents::ZudOrivTemplateCatalog>(bundle);
        break;
    case 1:
        Read<InGameEvents::PayAndProceedEvent::TemplateCatalog>(bundle);
        break;
    case 2:
        Read<InGameEvents::ZudOrivTemplate>(bundle);
        break;
    case 3:
        Read<InGameEvents::PayAndProceedEvent::Template>(bundle);
        break;
    case 4:
        Read<DailyBonus::DailyBonusTemplateCatalog>(bundle);
        break;
    default:
        Read<DailyBonus::DailyBonusTemplate>(bundle);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    ReadBundle(data[0], std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    return 0;
}
