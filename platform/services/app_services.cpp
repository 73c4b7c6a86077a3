#include "platform/services/app_services.h"

#include <algorithm>
#include <cctype>

#include "platform/services/printable_text.h"

namespace engine {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isWebAddress(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;  // no host
    // The address reaches the browser as one argument, so spaces are harmless; control characters
    // (a line break in a hand-edited settings file) are not part of any address.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

std::optional<std::string> AppServices::link(std::string_view name) const {
    auto it = links_.find(name);
    if (it == links_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> AppServices::OpenURL(const std::string& url) {
    if (!isWebAddress(url)) return "link refused, not an http or https address: \"" + printable(url) + "\"";
    opened_.push_back(url);
    if (!browser_) return std::nullopt;
    if (auto problem = browser_(url))
        return "link not opened: \"" + printable(url) + "\": " + printable(*problem);
    return std::nullopt;
}

}  // namespace engine
