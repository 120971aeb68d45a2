#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FacadeHost.h"
#include "platform/sim/SimulatedGameService.h"

// A headless host with the game service of the options, the facade initialised on it, and every
// facade event of the six types written down as text (see describe).
class ServiceRig : public FacadeHost {
public:
    // An answer falls due after this many frame ticks and arrives before the next one.
    static constexpr int64_t DELAY = platform::SimulatedGameService::ANSWER_DELAY_FRAMES;
    static constexpr int64_t ANSWERED = DELAY + 1;

    explicit ServiceRig(platform::SimulatedServices services,
                        platform::SimulatedServiceFailures failures = {},
                        std::optional<std::filesystem::path> dataFolder = std::nullopt) {
        platform::HostOptions options;
        options.services = services;
        options.serviceFailures = failures;
        options.platform = services == platform::SimulatedServices::Ios
                               ? platform::SimulatedPlatform::Ios
                               : platform::SimulatedPlatform::Desktop;
        options.dataFolder = std::move(dataFolder);
        start(options);
        for (const std::string_view type :
             {GamingAPILayerEvent::SIGN_IN_FAILED, GamingAPILayerEvent::SIGN_IN_SUCCEEDED,
              GamingAPILayerEvent::SUBMIT_SCORE_FAILED, GamingAPILayerEvent::LOAD_SCORES_SUCCEEDED,
              GamingAPILayerEvent::LOAD_SCORES_FAILED, GamingAPILayerEvent::LOAD_ACHIEVEMENTS_SUCCEEDED}) {
            GamingAPILayer::addEventHandler(type, [this](const GamingAPILayerEvent& e) {
                events.push_back(describe(e));
                records.push_back(e);
            });
        }
        initFacade();
    }

    // "TYPE message", or for the lists "TYPE rank name score; ..." and "TYPE id:unlocked; ...".
    static std::string describe(const GamingAPILayerEvent& e) {
        std::string text = e.type;
        if (!e.message.empty()) {
            text += " " + e.message;
        }
        const char* separator = " ";
        for (const GamingScoreData& s : e.scoreList) {
            text += separator + s.displayRank + " " + s.playerName + " " + s.displayScore;
            separator = "; ";
        }
        for (const GamingAchievementData& a : e.achievementList) {
            text +=
                separator + a.achievementId.value_or("(none)") + ":" + (a.isUnlocked ? "unlocked" : "locked");
            separator = "; ";
        }
        return text;
    }

    void frames(int64_t count) { host->runFrames(count); }
    // Signs in on Android and waits for the answer; on iOS waits for the authentication of init.
    void ready() {
        GamingAPILayer::signIn();
        frames(ANSWERED);
        events.clear();
        records.clear();
        _linesSeen = output.lines().size();
    }

    platform::SimulatedGameService& service() { return *host->core().simulatedGameService(); }
    // The debug lines of the simulated service and of the facade, in order, since ready().
    std::vector<std::string> lines() const {
        return {output.lines().begin() + static_cast<std::ptrdiff_t>(_linesSeen), output.lines().end()};
    }

    std::vector<std::string> events;
    std::vector<GamingAPILayerEvent> records;

private:
    std::size_t _linesSeen = 0;
};
