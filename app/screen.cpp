/*
 * Words the single error line, putting the caller's cause in brackets before two windowless
 * alternatives.
 */
#include "app/screen.h"

namespace app {

std::string noWindowMessage(const std::string& why) {
    return "truckgame: cannot open the game's window (" + why +
           "); run with --headless to play without one, or --demo to watch the headless demo";
}

}  // namespace app
