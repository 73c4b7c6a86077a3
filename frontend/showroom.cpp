#include "frontend/showroom.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/data_fault.h"

namespace game::showroom {

void applyLockCheck(int flag, engine::Button& sellect, engine::GameObject& buyy) {
    if (flag == 1) {
        sellect.interactable = true;
        buyy.SetActive(false);
    } else if (flag == 0) {
        buyy.SetActive(true);
        sellect.interactable = false;
    }
}

void showPriceBadge(int flag, engine::GameObject& badge) {
    if (flag == 1)
        badge.SetActive(false);
    else if (flag == 0)
        badge.SetActive(true);
}

void tellBuyer(engine::Text* message, const std::string& text) {
    if (!message) return;
    message->text = text;
    message->gameObject().SetActive(!text.empty());
}

int pointsMissing(engine::KeyValueStore& store, std::string_view scoreKey, const std::string& flagKey,
                  int price) {
    if (store.ReadInt(flagKey) != 0 || price < 0) return 0;
    const std::int64_t missing = static_cast<std::int64_t>(price) - store.ReadInt(scoreKey);
    return missing > 0 ? static_cast<int>(std::min<std::int64_t>(missing, INT32_MAX)) : 0;
}

int stepLeft(int index, int count) {
    const int next = index - 1;
    return next < 0 ? count - 1 : next;
}

int stepRight(int index, int count) {
    const int next = index + 1;
    return next == count ? 0 : next;
}

bool buyTruck(engine::KeyValueStore& store, std::string_view scoreKey, const std::string& flagKey,
              int price) {
    if (store.ReadInt(flagKey) != 0) return false;
    if (price < 0)
        throw engine::DataFault("the price of " + flagKey + " is " + std::to_string(price) +
                                ", below 0: nothing is sold for it");
    if (store.ReadInt(scoreKey) < price) return false;
    // Both are at least 0 here (balance >= price >= 0), so the difference cannot leave the int range.
    const std::int64_t balance = store.ReadInt(scoreKey);
    store.WriteInt(scoreKey, static_cast<int>(balance - price));
    store.WriteInt(flagKey, 1);
    return true;
}

}  // namespace game::showroom
