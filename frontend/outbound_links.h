#pragma once

// The five outbound links of the menu. Their addresses are settings (section "links" of the game's
// settings file, under the names below); the shipped defaults stand in when the file has none.

#include <array>
#include <string_view>

#include "platform/core/engine.h"

namespace game::links {

inline constexpr std::string_view storePage = "storePage";            // the game's own store page
inline constexpr std::string_view developerPage = "developerPage";    // the maker's page on the store
inline constexpr std::string_view privacyPolicy = "privacyPolicy";    // the privacy-policy page
inline constexpr std::string_view carParkingGame = "carParkingGame";  // the maker's car-parking game
inline constexpr std::string_view truckGame = "truckGame";            // the maker's truck game

struct Link {
    std::string_view name;
    std::string_view address;
};

// Every link with its shipped address, in the order the settings file lists them.
const std::array<Link, 5>& shipped();

// Hands the named link to the system browser. A refused address, a browser that cannot be started or
// a name the settings lack is logged; the game goes on.
void open(engine::Engine& engine, std::string_view name);

}  // namespace game::links
