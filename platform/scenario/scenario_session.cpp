/*
 * Keeps one game process alive at a time and makes its records span restarts. endProcess copies
 * the ad calls and links of the dying process into the earlier... members, and the queries add
 * those of the current one. Log lines need no copying, as each process writes into the same shared
 * vector.
 */
#include "platform/scenario/scenario_session.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/scenario/scenario_error.h"
#include "platform/services/ad_service.h"
#include "platform/services/app_services.h"
#include "platform/services/debug_log.h"

namespace engine::scenario {

// The starter holds scenes by reference, so the library must outlive it; openStore is called anew
// for every process.
ScenarioHost::ProcessStarter bareProcesses(SceneLibrary& scenes,
                                           std::function<std::unique_ptr<KeyValueStore>()> openStore) {
    return [&scenes, openStore = std::move(openStore)](const DebugLog::Sink& listener) {
        auto process = std::make_unique<GameProcess>(scenes, [&](Services&) { return openStore(); });
        process->services().log.addSink(listener);
        return process;
    };
}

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
        // The listener holds its own share of the vector, so it stays valid for as long as the
        // process may log.
        process_ = host_.startProcess([log = log_](const std::string& line) { log->push_back(line); });
    } catch (const std::exception& e) {
        throw ScenarioError(std::string("the store cannot be opened: ") + e.what());
    }
    if (!process_) throw ScenarioError("the store cannot be opened");
}

void ScenarioSession::endProcess() {
    // Empty when a restart failed to start its new process; the destructor then has nothing left
    // to collect.
    if (process_) {
        if (host_.engineEnding) host_.engineEnding(process_->engine());
        const auto& calls = process_->services().ads.calls();
        earlierAdCalls_.insert(earlierAdCalls_.end(), calls.begin(), calls.end());
        earlierInterstitials_ += process_->services().ads.interstitials();
        const auto& links = process_->services().app.openedLinks();
        earlierLinks_.insert(earlierLinks_.end(), links.begin(), links.end());
    }
    // The process goes in its own order: the engine (whose scene may still write the store), the
    // store, the services.
    process_.reset();
}

void ScenarioSession::restart() {
    // The order matters: the old store is closed before the next is opened, and the statics are
    // reset with no old scene alive.
    endProcess();
    startProcess();
}

long long ScenarioSession::logCount(const std::string& line) const {
    return std::count(log_->begin(), log_->end(), line);
}

void ScenarioSession::clearLog() {
    // Emptied in place, since the listener keeps writing to this same vector.
    log_->clear();
    process_->services().log.clear();
}

std::vector<std::string> ScenarioSession::adCalls() const {
    // Earlier processes come first, which keeps the calls in the order they were made.
    std::vector<std::string> calls = earlierAdCalls_;
    const auto& now = process_->services().ads.calls();
    calls.insert(calls.end(), now.begin(), now.end());
    return calls;
}

long long ScenarioSession::interstitials() const {
    return earlierInterstitials_ + process_->services().ads.interstitials();
}

void ScenarioSession::clearAds() {
    earlierAdCalls_.clear();
    earlierInterstitials_ = 0;
    process_->services().ads.clearRecord();
}

std::vector<std::string> ScenarioSession::openedLinks() const {
    std::vector<std::string> links = earlierLinks_;
    const auto& now = process_->services().app.openedLinks();
    links.insert(links.end(), now.begin(), now.end());
    return links;
}

bool ScenarioSession::opened(const std::string& url) const {
    // A named copy, because begin and end must come from the same vector and openedLinks returns a
    // new one per call.
    const auto links = openedLinks();
    return std::find(links.begin(), links.end(), url) != links.end();
}

}  // namespace engine::scenario
