/*
 * Runs one game process at a time, a store with an engine on top of it, and replaces the pair on
 * restart while the records carry on. Ending a process copies the engine's ad and link records
 * into the earlier* members before the engine goes. The queries add the live engine's records to
 * those saved ones, so they need a running engine.
 */
#include "platform/scenario/scenario_session.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/scenario/scenario_error.h"

namespace engine::scenario {

// Holds `host` by reference, so it must outlive the session.
ScenarioSession::ScenarioSession(const ScenarioHost& host, std::ostream& out)
    : host_(host), out_(out), log_(std::make_shared<std::vector<std::string>>()) {
    startProcess();
}

ScenarioSession::~ScenarioSession() {
    endProcess();
}

void ScenarioSession::startProcess() {
    // A new process: the statics and slots are back at their starting values.
    Registry::instance().resetStatics();
    try {
        store_ = host_.openStore();
    } catch (const std::exception& e) {
        throw ScenarioError(std::string("the store cannot be opened: ") + e.what());
    }
    if (!store_) throw ScenarioError("the store cannot be opened");
    engine_ = std::make_unique<Engine>(*store_, *host_.scenes);
    // The sink owns a share of the same vector, so clearing must empty that vector in place rather
    // than replace it.
    engine_->log().addSink([log = log_](const std::string& line) { log->push_back(line); });
    if (host_.engineStarted) host_.engineStarted(*engine_);
}

void ScenarioSession::endProcess() {
    // Null when a restart ended the old process but could not open the next store; the destructor
    // then has nothing left to collect.
    if (engine_) {
        if (host_.engineEnding) host_.engineEnding(*engine_);
        const auto& calls = engine_->ads().calls();
        earlierAdCalls_.insert(earlierAdCalls_.end(), calls.begin(), calls.end());
        earlierInterstitials_ += engine_->ads().interstitials();
        const auto& links = engine_->app().openedLinks();
        earlierLinks_.insert(earlierLinks_.end(), links.begin(), links.end());
    }
    // The engine first: tearing the scene down runs disable steps, which may still write the store.
    engine_.reset();
    store_.reset();
}

void ScenarioSession::restart() {
    endProcess();
    startProcess();
}

long long ScenarioSession::logCount(const std::string& line) const {
    return std::count(log_->begin(), log_->end(), line);
}

void ScenarioSession::clearLog() {
    log_->clear();
    engine_->log().clear();
}

// Oldest first: the calls of ended processes, then those of the current one.
std::vector<std::string> ScenarioSession::adCalls() const {
    std::vector<std::string> calls = earlierAdCalls_;
    const auto& now = engine_->ads().calls();
    calls.insert(calls.end(), now.begin(), now.end());
    return calls;
}

long long ScenarioSession::interstitials() const {
    return earlierInterstitials_ + engine_->ads().interstitials();
}

void ScenarioSession::clearAds() {
    earlierAdCalls_.clear();
    earlierInterstitials_ = 0;
    engine_->ads().clearRecord();
}

std::vector<std::string> ScenarioSession::openedLinks() const {
    std::vector<std::string> links = earlierLinks_;
    const auto& now = engine_->app().openedLinks();
    links.insert(links.end(), now.begin(), now.end());
    return links;
}

bool ScenarioSession::opened(const std::string& url) const {
    const auto links = openedLinks();
    return std::find(links.begin(), links.end(), url) != links.end();
}

}  // namespace engine::scenario
