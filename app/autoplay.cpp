/*
 * Plays one level of one game mode without a player and turns the outcome into an exit code.
 * autoplay checks the request, the registry and, through countLevels, the scenes before it lets a
 * Bot open the store and a session. Bot::play sets the level number, loads the level scene, runs
 * one frame so that the level starts, and finds the level's root and drive line; Bot::drive then
 * alternates a look at the game with one frame steered by the follower. The log lines and the
 * result panels both feed Watch, which holds the result that drive acts on.
 */
#include "app/autoplay.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay_mode.h"
#include "app/autoplay_request.h"
#include "app/log_file.h"
#include "app/scene_folder.h"
#include "app/session.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/services/interruption.h"
#include "platform/store/key_value_store.h"
#include "platform/vehicle/drive_line.h"
#include "platform/vehicle/drive_line_follower.h"

namespace app {

namespace {

// The level managers' own debug-log lines that end a level, and the countdown's.
const std::string kWinLine = "Win";
const std::string kFailedLine = "Failed";
const std::string kTimeOutLine = "Time has run out!";

// One decimal is kept: 83.46 prints as 83.5.
std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

std::string nameOf(const engine::GameObject* object) {
    return object ? object->name() : std::string("none");
}

// An object counts as under itself, so a drive line sitting on the level root is found too.
bool isUnder(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// The level's drive line: the first one active in the hierarchy under its root.
engine::DriveLine* driveLineUnder(const engine::Scene& scene, const engine::GameObject& root) {
    engine::DriveLine* found = nullptr;
    scene.forEachObject([&](engine::GameObject& o) {
        auto* line = o.getComponent<engine::DriveLine>();
        if (line && o.activeInHierarchy() && isUnder(o, root)) found = line;
        // False once a line is found, which ends the walk; otherwise a later line would replace
        // the first.
        return !found;
    });
    return found;
}

// The number of levels of the mode, read from its level scene built (not started) on a scratch store.
// An error text (and no count) when the scenes folder has no such scene or it cannot be built.
std::optional<long long> countLevels(const AutoplayMode& mode, engine::SceneLibrary& scenes,
                                     const LaunchOptions& options, std::string& error) {
    const std::string what =
        "build index " + std::to_string(mode.levelScene) + " of " + options.scenes.string();
    // Build indices start at 0, so a level scene at index 2 needs a count of at least 3.
    if (scenes.count() <= mode.levelScene) {
        error = what + " does not exist: there is no mode " + std::to_string(mode.number) + " level scene";
        return std::nullopt;
    }
    // Destroyed in reverse order: the built scene goes first, then the engine it was built for,
    // then the store that engine uses.
    engine::MemoryStore scratch;
    engine::Engine probe(scratch, scenes);
    engine::SceneBuild built = scenes.build(mode.levelScene, probe);
    if (!built.scene) {
        error = "the mode " + std::to_string(mode.number) + " level scene cannot be built: " + built.error;
        return std::nullopt;
    }
    const engine::Component* manager = levelManager(mode, *built.scene);
    if (!manager) {
        error = what + " (\"" + built.scene->name() + "\") has no " + mode.managerClass + ": it is no mode " +
                std::to_string(mode.number) + " level scene";
        return std::nullopt;
    }
    // This can be -1 when the manager lacks the list; autoplay then refuses the level as it does
    // for an empty list.
    return levelCount(mode, *manager);
}

// How the level went, from the game's own signs: its debug log and its result panels.
struct Watch {
    bool won = false;
    bool failed = false;
    bool timedOut = false;

    // The first result stays: "Failed" after "Win" changes nothing, nor the other way round. A
    // line has to match whole. The time-out line ends nothing by itself; it only changes the
    // wording once the level has failed.
    void heard(const std::string& line) {
        if (line == kWinLine && !failed) won = true;
        if (line == kFailedLine && !won) failed = true;
        if (line == kTimeOutLine) timedOut = true;
    }
};

class Bot {
  public:
    Bot(const AutoplayMode& mode, int level, std::ostream& out) : mode_(mode), level_(level), out_(out) {}

    int play(const LaunchOptions& options, engine::SceneLibrary& scenes, std::ostream& err);

  private:
    void say(const std::string& text) {
        char stamp[24];
        std::snprintf(stamp, sizeof stamp, "[%7.2f] ", elapsed());
        out_ << stamp << text << "\n";
    }
    double elapsed() const { return engine_ ? engine_->time().time - start_ : 0; }
    // Prints the closing line and hands the code back, so that an ending is a single return
    // statement.
    int end(int code, const std::string& how) {
        out_ << "autoplay: mode " << mode_.number << " level " << level_ << ": " << how << "\n";
        return code;
    }
    int drive(engine::DriveLine& line, const engine::Component& manager, long long frameLimit);

    const AutoplayMode& mode_;
    int level_;
    std::ostream& out_;
    // Borrowed from the session in play, and null outside it; elapsed then gives 0.
    engine::Engine* engine_ = nullptr;
    double start_ = 0;
    Watch watch_;
};

int Bot::play(const LaunchOptions& options, engine::SceneLibrary& scenes, std::ostream& err) {
    // The store place and the log file are declared before the session and so outlive it, which
    // the session needs: the plan hands it a plain pointer to the log file.
    std::optional<StorePlace> place;
    std::optional<LogFile> logFile;
    std::unique_ptr<engine::GameProcess> session;
    try {
        if (options.log) logFile.emplace(*options.log);
        place.emplace(options.store, std::nullopt, "autoplay.db");
        SessionPlan plan;
        plan.scenes = &scenes;
        plan.storePath = place->path();
        // The game's own lines ("yes", "Win", data faults) as they come, stamped like the bot's steps.
        plan.listeners.push_back([this](const std::string& line) {
            watch_.heard(line);
            say(line);
        });
        plan.logFile = logFile ? &*logFile : nullptr;
        session = buildSession(plan, err);
    } catch (const std::exception& e) {
        err << "truckgame: " << e.what() << "\n";
        return kAutoplayCannotStart;
    }
    engine::Engine& engine = session->engine();
    // The bot's steps are stamped with this engine's time while it runs, and with 0 before and after.
    engine_ = &engine;
    // Declared after the session, so it runs before the session is destroyed on every return.
    // Lines logged during that teardown still reach say, which then finds a null engine and stamps
    // 0 instead of reading an engine that is going away.
    struct Forget {
        engine::Engine*& mine;
        ~Forget() { mine = nullptr; }
    } forget{engine_};

    // The stored number is itself still offered: with 3 in the store, level 3 starts without a
    // word and level 4 gets this note. It is a note only; the run goes on.
    const int unlocked = engine.store().ReadInt(mode_.unlockedKey);
    if (level_ > unlocked)
        say("the store has " + std::string(mode_.unlockedKey) + " " + std::to_string(unlocked) +
            ": the level select does not offer level " + std::to_string(level_) +
            " yet; it is started the same way all the same");
    // Has to come before the scene loads, because the level manager starts the chosen level on its
    // first frame.
    if (auto error = chooseLevel(mode_, level_)) {
        err << "truckgame: " << *error << "\n";
        return kAutoplayCannotStart;
    }
    if (auto error = engine.loadSceneNow(mode_.levelScene)) {
        err << "truckgame: the mode " << mode_.number << " level scene cannot be loaded: " << *error << "\n";
        return kAutoplayCannotStart;
    }
    // The level manager starts the level and puts the truck on its start on the first frame.
    engine.runFrame(engine::Engine::kFrameSeconds);
    // Taken after that first frame, so the times reported count from the truck standing on its
    // start. The frame is not counted against the frame limit either.
    start_ = engine.time().time;

    const engine::Scene& scene = *engine.activeScene();
    const engine::Component* manager = levelManager(mode_, scene);
    if (!manager)
        return end(kAutoplayNotWon, std::string("no ") + mode_.managerClass + " in the level scene");
    engine::GameObject* root = levelRoot(mode_, *manager, level_);
    if (!root) return end(kAutoplayNotWon, "no level root for level " + std::to_string(level_));
    engine::DriveLine* line = driveLineUnder(scene, *root);
    if (!line) return end(kAutoplayNotWon, "no drive line under " + root->path());

    std::string countdown;
    if (auto s = countdownSeconds(mode_, scene)) countdown = ", countdown " + seconds(*s) + " s";
    out_ << "autoplay: mode " << mode_.number << " level " << level_ << " (" << root->name() << "), truck "
         << nameOf(truckInPlay(mode_, *manager)) << ", drive line " << line->gameObject().path() << countdown
         << "\n";
    // options.frames holds a default even when --frames is absent, so framesGiven decides whether
    // it may cap the run.
    return drive(*line, *manager, options.framesGiven ? options.frames : kAutoplayFrames);
}

int Bot::drive(engine::DriveLine& line, const engine::Component& manager, long long frameLimit) {
    engine::Engine& engine = *engine_;
    // The manager goes away with its scene, and the reference would then dangle. This weak pointer
    // tells whether it may still be read.
    const auto managerAlive = manager.weak_from_this();
    engine::DriveLineFollower follower(engine, line, [this](const std::string& step) { say(step); });
    long long frames = 0;
    long long framesDone = 0;
    // The drive line's waiting time in whole frames: at 60 frames a second, 5 seconds make 300,
    // and the run gives up at the 301st look that finds the line done.
    const long long resultFrames = std::llround(line.resultSeconds / engine::Engine::kFrameSeconds);
    while (true) {
        // The panels tell the result too, for a level whose win or failure is shown without its log line.
        if (!managerAlive.expired()) {
            // Win is looked at first, so if both panels show at the same look and nothing was
            // heard before, the level counts as won.
            if (panelShown(manager, mode_.winPanelField) && !watch_.failed) watch_.won = true;
            if (panelShown(manager, mode_.failedPanelField) && !watch_.won) watch_.failed = true;
        }
        // The result is judged before the check for a left level: a frame that logs the win and
        // also changes the scene still counts as won.
        if (watch_.won)
            return end(kAutoplayWon, "Win after " + seconds(elapsed()) + " s, score " +
                                         std::to_string(engine.store().ReadInt(mode_.scoreKey)));
        if (watch_.failed)
            return end(kAutoplayNotWon, std::string(watch_.timedOut ? "countdown out" : "Failed") +
                                            " after " + seconds(elapsed()) + " s");
        // Both the scene index and the manager are checked, since loading the same scene again
        // keeps the index but replaces the manager. The follower and the drive line are used only
        // below this point, while their level is still there.
        if (engine.activeSceneIndex() != mode_.levelScene || managerAlive.expired())
            return end(kAutoplayNotWon, "the level was left after " + seconds(elapsed()) + " s (scene " +
                                            std::to_string(engine.activeSceneIndex()) + " loaded)");
        if (follower.trouble())
            return end(kAutoplayNotWon, "stuck after " + seconds(elapsed()) + " s: " + *follower.trouble());
        if (follower.done() && ++framesDone > resultFrames)
            return end(kAutoplayNotWon, "no result after " + seconds(elapsed()) +
                                            " s: the drive line ended " + seconds(line.resultSeconds) +
                                            " s before");
        // Checked after the result, so the last allowed frame can still win: a limit of 100 runs
        // 100 frames here and looks at the outcome of each.
        if (frames >= frameLimit)
            return end(kAutoplayNotWon, "no result after " + seconds(elapsed()) + " s: the limit of " +
                                            std::to_string(frameLimit) + " frames was reached");
        // SIGINT and SIGTERM end the run between two frames, as quitting does.
        if (const int signal = engine::interruptingSignal())
            return end(engine::interruptedExitStatus(signal), std::string("interrupted by ") +
                                                                  engine::signalName(signal) + " after " +
                                                                  seconds(elapsed()) + " s");
        // The follower goes first, so that its steps apply to the frame about to run.
        follower.beforeFrame();
        engine.runFrame(engine::Engine::kFrameSeconds);
        ++frames;
    }
}

}  // namespace

int autoplay(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto request = parseAutoplayRequest(options.autoplay.value_or(""), error);
    if (!request) {
        err << "truckgame: " << error << "\n";
        return kAutoplayCannotStart;
    }
    // Dereferenced without a null check: this relies on parseAutoplayRequest letting through only
    // modes that autoplayMode knows, 1 and 2.
    const AutoplayMode& mode = *autoplayMode(request->mode);
    if (!engine::Registry::instance().find(mode.managerClass)) {
        err << "truckgame: this build has no mode " << mode.number << " level manager (" << mode.managerClass
            << ")\n";
        return kAutoplayCannotStart;
    }
    auto scenes = openScenes(options, err);
    if (!scenes) return kAutoplayCannotStart;
    // Counted on a scratch store, so a level number that is out of range is refused before the
    // run's own store is opened.
    const auto levels = countLevels(mode, *scenes, options, error);
    if (!levels) {
        err << "truckgame: " << error << "\n";
        return kAutoplayCannotStart;
    }
    // Levels count from 0: with 10 levels, 9 is the last one and 10 is refused with "has levels 0
    // to 9".
    if (request->level >= *levels) {
        err << "truckgame: --autoplay " << *options.autoplay << ": mode " << mode.number;
        if (*levels > 0)
            err << " has levels 0 to " << *levels - 1;
        else
            err << " has no levels";
        err << ", no level " << request->level << "\n";
        return kAutoplayCannotStart;
    }
    Bot bot(mode, request->level, out);
    return bot.play(options, *scenes, err);
}

}  // namespace app
