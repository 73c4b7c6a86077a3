#pragma once

// The truck showroom of both menu controllers: opening it on the stored truck, the arrows, "select" and
// "buy", with the lock check of the truck on show, the wrap-around of the arrows and the purchase rule.
// Each controller keeps its own fields, hands them over as a `View` and its mode's table, and keeps
// its own command strings.

#include <string>
#include <string_view>

#include "frontend/menu_mode.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/widgets.h"

namespace game::showroom {

// An owned truck (flag 1) can be selected and has nothing to buy; a locked one (flag 0) shows the buy
// button and cannot be selected. Any other stored value leaves both buttons as they are.
void applyLockCheck(int flag, engine::Button& sellect, engine::GameObject& buyy);

// The price badge stands beside a truck that can be bought and goes for an owned one, so an owned
// truck never shows a price. Any other stored value leaves it as it is.
void showPriceBadge(int flag, engine::GameObject& badge);

// What the showroom's message line says after a press of buy: how many points are missing, or that
// the truck was bought. `message` may be null (a scene without the line); an empty text clears it.
void tellBuyer(engine::Text* message, const std::string& text);

// The points still missing to buy a locked truck at `price` with `balance`; 0 when it can be bought
// (or is not for sale: owned, or a bad price).
int pointsMissing(engine::KeyValueStore& store, std::string_view scoreKey, const std::string& flagKey,
                  int price);

// A controller's showroom fields, by reference.
struct View {
    engine::Array<engine::Ref<engine::GameObject>>& trucks;  // same order as the level scene's list
    int& index;                                              // the truck on show
    engine::Array<int>& prices;                              // points per truck, by truck index
    engine::Ref<engine::Text>& price;                        // price of the truck on show
    engine::Ref<engine::GameObject>& priceBadge;
    engine::Ref<engine::Button>& sellect;
    engine::Ref<engine::Button>& buyy;
    engine::Ref<engine::Text>& message;  // may refer to nothing
    engine::Ref<engine::GameObject>& showroomPanel;
    engine::Ref<engine::GameObject>& levelSelectPanel;
};

// Opens on the stored truck; a stored index outside the showroom (only "select" writes it, so a damaged
// store) shows the first truck, with one data fault naming `menu`.
void open(engine::Component& menu, const View& view, const MenuMode& mode);
// One arrow press: the next truck to the left or the right.
void browse(engine::Engine& engine, const View& view, const MenuMode& mode, bool left);
// "select": an owned truck is stored as the choice and the level select opens, with its banners.
void select(engine::Engine& engine, const View& view, const MenuMode& mode);
// "buy": buys the truck on show when the balance covers it, and says what happened.
void buy(engine::Engine& engine, const View& view, const MenuMode& mode);

// The arrows cycle through the showroom's fixed range of truck indices, 0 to count - 1.
int stepLeft(int index, int count);
int stepRight(int index, int count);

// Buys a locked truck (its flag under `flagKey` reads 0) when the balance under `scoreKey` covers
// `price`: the balance is reduced by the price, then the flag is written 1, in that order. True when
// it bought. A balance equal to the price is enough. A negative price is a data fault: buying must
// never raise the balance.
bool buyTruck(engine::KeyValueStore& store, std::string_view scoreKey, const std::string& flagKey, int price);

}  // namespace game::showroom
