/*
 * Opens a link by name, taking its address from the settings first and the built-in table second;
 * failures go to the log.
 */
#include "frontend/outbound_links.h"
#include "platform/services/app_services.h"
#include "platform/services/debug_log.h"

#include <string>

namespace game::links {

const std::array<Link, 5>& shipped() {
    // Static, so the reference handed out stays valid after the call.
    static const std::array<Link, 5> links = {{
        {storePage, "https://truckgame.example/store"},
        {developerPage, "https://truckgame.example/developer"},
        {privacyPolicy, "https://truckgame.example/privacy"},
        {carParkingGame, "https://truckgame.example/games/car-parking"},
        {truckGame, "https://truckgame.example/games/truck-cargo"},
    }};
    return links;
}

void open(engine::Engine& engine, std::string_view name) {
    auto address = engine.app().link(name);
    if (!address) {
        for (const Link& link : shipped())
            if (link.name == name) address = std::string(link.address);
    }
    // Still empty only when both the settings and the table lack the name.
    if (!address) {
        engine.log().write("no address for the link \"" + std::string(name) + "\"");
        return;
    }
    // A returned value is the problem's text; success returns nothing.
    if (auto problem = engine.app().OpenURL(*address)) engine.log().write(*problem);
}

}  // namespace game::links
