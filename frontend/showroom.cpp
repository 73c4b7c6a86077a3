/*
 * Runs the truck showroom on the fields a View refers to, with the keys and the truck count taken
 * from the mode's table. open sets view.index, and browse, select and buy then work on that truck.
 * After a change of truck or a purchase, lockCheck reads the unlock flag back from the store and
 * sets the buttons and the price badge from it.
 */
#include "frontend/showroom.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/data_fault.h"
#include "platform/core/engine.h"
#include "platform/services/ad_service.h"
#include "play/truck_choice.h"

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
    // Widened because a negative balance can push the difference past int: price 2000000000 with
    // balance -2000000000 gives 4000000000, which is capped at INT32_MAX.
    const std::int64_t missing = static_cast<std::int64_t>(price) - store.ReadInt(scoreKey);
    return missing > 0 ? static_cast<int>(std::min<std::int64_t>(missing, INT32_MAX)) : 0;
}

int stepLeft(int index, int count) {
    const int next = index - 1;
    // With count 3, index 0 steps to -1 and wraps to 2.
    return next < 0 ? count - 1 : next;
}

int stepRight(int index, int count) {
    const int next = index + 1;
    // With count 3, index 2 steps to 3 and wraps to 0.
    return next == count ? 0 : next;
}

bool buyTruck(engine::KeyValueStore& store, std::string_view scoreKey, const std::string& flagKey,
              int price) {
    // An owned truck stops here, so a second press cannot charge for it again.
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

namespace {

int shownTruckFlag(engine::Engine& engine, const View& view, const MenuMode& mode) {
    // The key comes from the truck object's name, not its index, so a renamed object no longer
    // goes by the same name in the store.
    return engine.store().ReadInt(mode.unlockKey(view.trucks[view.index]->name()));
}

void showPrice(const View& view) {
    view.price->text = std::to_string(view.prices[view.index]);
}

void lockCheck(engine::Engine& engine, const View& view, const MenuMode& mode) {
    const int flag = shownTruckFlag(engine, view, mode);
    applyLockCheck(flag, *view.sellect, view.buyy->gameObject());
    showPriceBadge(flag, *view.priceBadge);
}

}  // namespace

void open(engine::Component& menu, const View& view, const MenuMode& mode) {
    // The View is const, but its index is a reference, so this writes the controller's own field.
    view.index =
        truckchoice::storedOrFirst(menu, "TrckSelection", mode.carselection,
                                   static_cast<std::size_t>(mode.showroomTrucks), "the showroom", "showing");
    view.trucks[view.index]->SetActive(true);
    showPrice(view);
    // Must precede lockCheck, which shows the button again for flag 0; after it, a locked truck
    // would have no buy button.
    if (mode.hidesBuyOnOpen) view.buyy->gameObject().SetActive(false);
    lockCheck(menu.engine(), view, mode);
    tellBuyer(view.message.get(), "");
}

void browse(engine::Engine& engine, const View& view, const MenuMode& mode, bool left) {
    // Done before the index moves, since the index is what tells which truck is on show.
    view.trucks[view.index]->SetActive(false);
    view.index =
        left ? stepLeft(view.index, mode.showroomTrucks) : stepRight(view.index, mode.showroomTrucks);
    view.trucks[view.index]->SetActive(true);
    showPrice(view);
    lockCheck(engine, view, mode);
    tellBuyer(view.message.get(), "");
}

void select(engine::Engine& engine, const View& view, const MenuMode& mode) {
    // Checks the store and not the button, so a locked truck is never written as the choice.
    if (shownTruckFlag(engine, view, mode) != 1) return;
    engine.store().WriteInt(mode.carselection, view.index);
    view.showroomPanel->SetActive(false);
    view.levelSelectPanel->SetActive(true);
    using engine::BannerPosition;
    auto& ads = engine.ads();
    ads.HideBanner(BannerPosition::Top);
    ads.HideBanner(BannerPosition::BottomLeft);
    ads.HideBanner(BannerPosition::BottomRight);
    ads.ShowBanner(BannerPosition::BottomLeft);
    ads.ShowBanner(BannerPosition::BottomRight);
}

void buy(engine::Engine& engine, const View& view, const MenuMode& mode) {
    const std::string flag = mode.unlockKey(view.trucks[view.index]->name());
    const int price = view.prices[view.index];
    // With balance 300 and price 500 the purchase fails and the message asks for 200 more. For an
    // owned truck this is 0, so the press stays silent.
    const int missing = pointsMissing(engine.store(), mode.score, flag, price);
    // A negative price on a locked truck throws out of here, before anything is written.
    if (!buyTruck(engine.store(), mode.score, flag, price)) {
        if (missing > 0)
            tellBuyer(view.message.get(), "You need " + std::to_string(missing) + " more points.");
        return;
    }
    view.priceBadge->SetActive(false);
    // Reads the flag just written as 1, which enables select and hides the buy button.
    lockCheck(engine, view, mode);
    tellBuyer(view.message.get(), "Truck bought! Press Select to drive it.");
}

}  // namespace game::showroom
