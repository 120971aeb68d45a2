/*
 * Checks when the answer to a sign-in arrives and what may follow from it. Arrivals counts the
 * frames from a request to each event and marks events raised inside the requesting call, while
 * ServiceRig records the same events as text. A timing test queues its request with inNextFrame,
 * runs frames and compares the list, where no entry may end in "inside". The iOS test needs no
 * request, as init authenticates the player.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ServiceRig.h"

using platform::SimulatedServices;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Notes every facade event with the frame it arrived before and whether it came inside a frame
// tick or inside the call that made a request.
class Arrivals {
public:
    explicit Arrivals(ServiceRig& rig) : _rig(rig) {
        for (const std::string_view type :
             {GamingAPILayerEvent::SIGN_IN_SUCCEEDED, GamingAPILayerEvent::SIGN_IN_FAILED,
              GamingAPILayerEvent::LOAD_SCORES_SUCCEEDED, GamingAPILayerEvent::LOAD_ACHIEVEMENTS_SUCCEEDED}) {
            // The handler keeps this object's address, so an Arrivals must live as long as frames
            // run on its rig.
            GamingAPILayer::addEventHandler(type, [this](const GamingAPILayerEvent& e) { note(e.type); });
        }
    }

    // Runs the request inside the tick of the next frame, as the game does.
    void inNextFrame(std::function<void()> request) {
        _request = std::move(request);
        // The number the next tick will have; the listener acts in that tick and returns early in
        // later ones.
        _requestFrame = _rig.host->frame();
        // The listener stays added and reads the shared _request, so use this once per object:
        // after a second call both listeners would run the new request.
        _rig.host->platform().stage.enterFrame.add([this] {
            if (_rig.host->frame() != _requestFrame) {
                return;
            }
            _busy = true;
            _request();
            _busy = false;
        });
    }
    // Marks a request made inside an event handler.
    void during(const std::function<void()>& request) {
        _busy = true;
        request();
        _busy = false;
    }
    void note(const std::string& what) {
        // Counts from the frame of the first request, also for answers to requests made later in a
        // handler.
        const int64_t frames = _rig.host->frame() - _requestFrame;
        list.push_back(what + " after " + std::to_string(frames) + (_busy ? " inside" : ""));
    }

    std::vector<std::string> list;

private:
    ServiceRig& _rig;
    std::function<void()> _request;
    int64_t _requestFrame = 0;
    bool _busy = false;
};

const std::string AFTER_ONE_ANSWER = " after " + std::to_string(ServiceRig::ANSWERED);
// One frame less than twice the first wait, because the second requests are made between ticks.
// With a delay of 3, ANSWERED is 4: a request in tick 0 is answered before tick 4, and one made
// there counts ticks 4, 5 and 6 and is answered before tick 7.
const std::string AFTER_TWO_ANSWERS = " after " + std::to_string(2 * ServiceRig::ANSWERED - 1);

} // namespace

TEST(SignIn, OnAndroidTheAnswerComesFramesLaterBetweenEventsAndTheCallbackAfterTheHandlers) {
    ServiceRig rig(SimulatedServices::Android);
    Arrivals arrivals(rig);
    std::vector<std::string> callbacks;
    arrivals.inNextFrame([&] {
        GamingAPILayer::signIn(
            [&](bool signedIn) { callbacks.push_back(signedIn ? "signed in" : "failed"); });
        // Still false right after the call, as the answer has not arrived.
        EXPECT_FALSE(GamingAPILayer::isSignedIn());
    });
    // The five extra frames would bring a repeated answer to light.
    rig.frames(ServiceRig::ANSWERED + 5);
    EXPECT_THAT(arrivals.list, ElementsAre("SIGN_IN_SUCCEEDED" + AFTER_ONE_ANSWER));
    EXPECT_THAT(callbacks, ElementsAre("signed in"));
    EXPECT_THAT(rig.events, ElementsAre("SIGN_IN_SUCCEEDED"));
    EXPECT_TRUE(GamingAPILayer::isSignedIn());
}

// What the game does on a sign-in: it asks for the scores of the day and then the achievements.
TEST(SignIn, ASuccessLetsTheHandlersAskForScoresAndAchievementsWhichArriveLaterInThatOrder) {
    ServiceRig rig(SimulatedServices::Android);
    Arrivals arrivals(rig);
    std::vector<bool> handedOver;
    GamingAPILayer::addEventHandler(GamingAPILayerEvent::SIGN_IN_SUCCEEDED, [&](const GamingAPILayerEvent&) {
        // Marks the time of the handler's requests, so a load answered at once would show as
        // "inside".
        arrivals.during([&] {
            handedOver.push_back(GamingAPILayer::loadScores("board", "board_ios"));
            handedOver.push_back(GamingAPILayer::loadAchievements());
        });
    });
    arrivals.inNextFrame([] { GamingAPILayer::signIn(); });
    rig.frames(2 * ServiceRig::ANSWERED + 5);
    EXPECT_THAT(handedOver, ElementsAre(true, true));
    EXPECT_THAT(arrivals.list, ElementsAre("SIGN_IN_SUCCEEDED" + AFTER_ONE_ANSWER,
                                           "LOAD_SCORES_SUCCEEDED" + AFTER_TWO_ANSWERS,
                                           "LOAD_ACHIEVEMENTS_SUCCEEDED" + AFTER_TWO_ANSWERS));
}

TEST(SignIn, OneCallOneAnswerAndTheCallbackOnlyOnce) {
    ServiceRig rig(SimulatedServices::Android);
    int callbacks = 0;
    GamingAPILayer::signIn([&](bool) { ++callbacks; });
    rig.frames(ServiceRig::ANSWERED);
    // Has no callback of its own; the count stays at 1 only if the facade dropped the first one
    // after using it.
    GamingAPILayer::signIn();
    rig.frames(3 * ServiceRig::ANSWERED);
    EXPECT_THAT(rig.events, ElementsAre("SIGN_IN_SUCCEEDED", "SIGN_IN_SUCCEEDED"));
    EXPECT_EQ(callbacks, 1);
}

TEST(SignIn, OnIosInitAuthenticatesThePlayerWithoutEventsAndSignInDoesNothing) {
    ServiceRig rig(SimulatedServices::Ios);
    EXPECT_FALSE(GamingAPILayer::isSignedIn());
    // The authentication is still under way, so the score is refused and not queued.
    EXPECT_FALSE(GamingAPILayer::submitScore(5, "board", "board_ios"));
    GamingAPILayer::signIn();
    rig.frames(ServiceRig::ANSWERED);
    EXPECT_TRUE(GamingAPILayer::isSignedIn());
    // Compares the whole output since the start: both lines come from the authentication, and
    // signIn adds none.
    EXPECT_THAT(rig.output.lines(), ElementsAre("auth changed player authenticated", "auth success"));
    EXPECT_THAT(rig.events, IsEmpty());
}
