/*
 * Steps through the commands with one cursor: advance() starts a command once, polls it through
 * runCurrent() and moves on when that returns true, so several commands can complete in one call.
 * A false return means either still waiting or a changed status_, and status_ tells which.
 * startCommand() takes the baselines that waiting is measured against (start time, target frame,
 * event flag, spin steps), and finishCommand() drops the event listener. Lookups walk the running
 * scene afresh at each poll, so no node pointer is kept between frames.
 */
#include "PlayDriver.h"

#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "Game/Scene/GameScene.h"
#include "Game/Scene/GameUIGlobal.h"
#include "Game/Scene/LoadingScene.h"
#include "MachineEntry.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "SceneDump.h"
#include "SpinLog.h"
#include "pf/base/Clock.h"
#include "pf/base/Log.h"
#include "pf/base/Trace.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/event/KeyInjector.h"
#include "pf/event/TouchInjector.h"
#include "pf/jni/JavaStandIn.h"
#include "pf/scene/Director.h"
#include "pf/scene/Node.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Widget.h"

namespace {

// The command's target as the script wrote it: a name or "#TAG".
std::string targetText(const PlayCommand& command) {
    return command.byTag ? "#" + std::to_string(command.tag) : command.target;
}

using Kind = PlayCommand::Kind;

bool matches(const pf::Node& node, const PlayCommand& command) {
    return command.byTag ? node.getTag() == command.tag : node.getName() == command.target;
}

// Visits `node` and its descendants in draw order (children with z < 0, the node, the
// others), passing whether the node and all its ancestors are visible.
template <class Fn>
void visitDrawOrder(pf::Node* node, bool visible, Fn&& fn) {
    visible = visible && node->isVisible();
    const auto& children = node->getChildren();
    // The split relies on the children being sorted by local z: with z of -1, 0 and 2 the first
    // loop stops at index 1, the node is visited, then the other two follow.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        visitDrawOrder(children[i], visible, fn);
    fn(node, visible);
    for (; i < children.size(); ++i) visitDrawOrder(children[i], visible, fn);
}

pf::Node* runningScene() { return pf::Director::getInstance()->getRunningScene(); }

template <class Pred>
pf::Node* findTopmost(Pred&& pred) {
    pf::Node* scene = runningScene();
    if (!scene) return nullptr;
    pf::Node* found = nullptr;
    visitDrawOrder(scene, true, [&](pf::Node* node, bool visible) {
        // A later match overwrites an earlier one; since drawing runs from back to front, the one
        // left at the end is the topmost.
        if (visible && pred(*node)) found = node;
    });
    return found;
}

}  // namespace

PlayDriver::PlayDriver(std::vector<PlayCommand> commands, double timeoutSeconds)
    : commands_(std::move(commands)), timeout_(timeoutSeconds) {}

// The event listener's callback captures this, so a wait-event still pending must be unregistered
// before the driver goes.
PlayDriver::~PlayDriver() { finishCommand(); }

PlayDriver::Status PlayDriver::advance() {
    while (status_ == Status::Running && next_ < commands_.size()) {
        const PlayCommand& command = commands_[next_];
        if (!started_) startCommand(command);
        // On false the cursor stays, and while the status is Running the next call polls the same
        // command without restarting it, because started_ is still true.
        if (!runCurrent(command)) return status_;
        finishCommand();
        ++next_;
    }
    // Reached after the last command, or at once for an empty script; a Failed status stays Failed
    // on later calls.
    if (status_ == Status::Running) status_ = Status::Finished;
    return status_;
}

void PlayDriver::startCommand(const PlayCommand& command) {
    started_ = true;
    startedAt_ = pf::Clock::monotonicSeconds();
    // An absolute frame number: from a total of 100, "frames 5" holds until the total reaches 105,
    // while "frames 0" is done at once.
    targetFrame_ = pf::Director::getInstance()->getTotalFrames() + static_cast<std::uint64_t>(command.count);
    eventSeen_ = false;
    spinsSeen_ = spinLog_ ? spinLog_->cycleSteps() : 0;
    if (command.kind == Kind::Enter) {
        // A new entry for each command, so that a state or reason left by an earlier one cannot
        // answer for this one; the earlier entry is destroyed here.
        entry_ = std::make_unique<MachineEntry>();
        entry_->send(static_cast<int>(command.count));
    }
    if (command.kind != Kind::WaitEvent) return;
    // Listening begins here, so an event dispatched earlier does not count, even one set off by
    // the command just before.
    eventListener_ = pf::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        command.target, [this](pf::EventCustom*) { eventSeen_ = true; });
    // This reference keeps the pointer valid until finishCommand() has unregistered the listener
    // and releases it.
    eventListener_->retain();
}

void PlayDriver::finishCommand() {
    started_ = false;
    if (!eventListener_) return;
    pf::Director::getInstance()->getEventDispatcher()->removeEventListener(eventListener_);
    eventListener_->release();
    eventListener_ = nullptr;
}

bool PlayDriver::waitFor(bool condition, const char* missing, double limit) {
    if (condition) return true;
    if (limit <= 0) limit = timeout_;
    // The small margin keeps frame times that add up to a hair under the limit from costing one
    // more frame: at 9.9999999 s of 10 the command fails now.
    if (pf::Clock::monotonicSeconds() - startedAt_ + 1e-6 < limit) return false;
    std::ostringstream why;
    if (missing) why << missing << " " << targetText(commands_[next_]) << ", ";
    why << "timed out after " << limit << " s";
    fail(commands_[next_], why.str());
    return false;
}

void PlayDriver::fail(const PlayCommand& command, const std::string& why) {
    status_ = Status::Failed;
    error_ = "play line " + std::to_string(command.line) + " (" + command.text + "): " + why;
}

bool PlayDriver::runCurrent(const PlayCommand& command) {
    switch (command.kind) {
        case Kind::Tap:
            return tapCentre(findTappable(command), "no visible widget");
        case Kind::Touch:
            return tapCentre(findVisible(command), "no visible node");
        case Kind::Wait:
            return waitFor(findVisible(command) != nullptr);
        case Kind::WaitScene: {
            pf::Node* scene = runningScene();
            return waitFor(scene && pf::Trace::classNameOf(typeid(*scene)) == command.target);
        }
        case Kind::WaitEvent:
            return waitFor(eventSeen_);
        case Kind::Frames:
            return pf::Director::getInstance()->getTotalFrames() >= targetFrame_;
        case Kind::Back:
            pf::KeyInjector::back();
            return true;
        case Kind::Java:
            if (pf::jni::JavaStandIn::invokeNative(command.target, command.args)) return true;
            fail(command, "the native call failed");
            return false;
        case Kind::Dump:
            return dump(command);
        case Kind::Enter:
            // A refusal fails with the entry's own reason right away instead of running into the
            // time-out.
            if (entry_->state() != MachineEntry::State::Refused)
                return waitFor(entry_->state() == MachineEntry::State::Entered);
            fail(command, entry_->reason());
            return false;
        case Kind::Leave:
            return leaveMachine(command);
        case Kind::CountSpins:
            spinLog_ = std::make_unique<SpinLog>();
            return true;
        case Kind::WaitSpins:
            return waitForSpins(command);
        case Kind::Quit:
            // False keeps advance() from stepping past this command and makes it return Finished
            // at once, leaving later commands unrun.
            status_ = Status::Finished;
            return false;
    }
    return true;
}

bool PlayDriver::tapCentre(pf::Node* node, const char* missing) {
    if (!waitFor(node != nullptr, missing)) return false;
    const pf::Size size = node->getContentSize();
    // Half the content size is a point in the node's own space, (100, 40) for a node of 200 by 80,
    // so it has to be converted before it can serve as a touch position.
    pf::TouchInjector::tap(node->convertToWorldSpace(pf::Vec2(size.width / 2, size.height / 2)));
    return true;
}

bool PlayDriver::leaveMachine(const PlayCommand& command) {
    GameScene* game = GameUIGlobal::getInstance()->getGameScene();
    // Built only when a game scene exists, so a null loading has two causes, which the message
    // below tells apart.
    LoadingScene* loading = game ? LoadingScene::createFromLayout() : nullptr;
    if (!loading) {
        fail(command, game ? "the loading scene cannot be built" : "no machine is running");
        return false;
    }
    SoundManager::getInstance()->stopBackgroundMusic();
    loading->setOutGameScene(game->getSceneId(), game->getSceneInfo().fieldId);
    SceneManager::getInstance()->runScene(loading);
    return true;
}

bool PlayDriver::waitForSpins(const PlayCommand& command) {
    if (!spinLog_) {
        fail(command, "count-spins must come first");
        return false;
    }
    // Progress restarts the clock, so the limit bounds the gap between two steps and not the whole
    // wait: a long series of spins passes as long as each step arrives in time.
    if (spinLog_->cycleSteps() > spinsSeen_) {
        spinsSeen_ = spinLog_->cycleSteps();
        startedAt_ = pf::Clock::monotonicSeconds();
    }
    const double limit = spinLog_->popupsOpen() > 0 ? kPopupTimeout : timeout_;
    // The count has no baseline of its own for each command: "wait-spins 3" followed by
    // "wait-spins 5" needs five spins since count-spins, not eight.
    if (!waitFor(spinLog_->finished() >= command.count, nullptr, limit)) return false;
    pf::log("%s", spinLog_->summary().c_str());
    return true;
}

pf::Node* PlayDriver::findTappable(const PlayCommand& command) {
    return findTopmost([&](const pf::Node& node) {
        auto* widget = dynamic_cast<const pf::ui::Widget*>(&node);
        return widget && widget->isTouchEnabled() && widget->isEnabled() && matches(node, command);
    });
}

pf::Node* PlayDriver::findVisible(const PlayCommand& command) {
    return findTopmost([&](const pf::Node& node) { return matches(node, command); });
}

bool PlayDriver::dump(const PlayCommand& command) {
    pf::Node* scene = runningScene();
    if (!scene) {
        pf::log("(no running scene)");
        return true;
    }
    pf::Node* root = scene;
    if (command.byTag) root = pf::findDescendantByTag(scene, command.tag);
    if (!command.byTag && !command.target.empty()) root = pf::findDescendantByName(scene, command.target);
    // The node must exist now: unlike tap or wait, a dump does not poll for it.
    if (!root) {
        fail(command, "no node " + command.target);
        return false;
    }
    std::istringstream lines(SceneDump::of(*root));
    for (std::string line; std::getline(lines, line);) pf::log("%s", line.c_str());
    return true;
}

std::string PlayDriver::dumpScene() {
    pf::Node* scene = runningScene();
    return scene ? SceneDump::of(*scene) : "(no running scene)";
}
