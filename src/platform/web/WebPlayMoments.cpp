/*
 * Answers the signals of play with browser features, through small JavaScript functions. The
 * constructor subscribes lambdas that capture nothing, so they do not depend on this object's
 * lifetime. The wake lock's state lives in Module.lumadexMoments, because the browser grants and
 * releases a lock after the call that asked for it has returned.
 */
#include "platform/web/WebPlayMoments.h"

#include <emscripten/emscripten.h>

#include <string>

// JavaScript below: the formatter would split its operators.
// clang-format off
EM_JS(void, keepScreenAwake, (int awake), {
    var moments = Module.lumadexMoments = Module.lumadexMoments || {};
    moments.awake = awake !== 0;
    if (!navigator.wakeLock) return;
    var request = function() {
        // A held lock is not requested again, and the browser rejects a request from a hidden
        // page.
        if (!moments.awake || moments.lock || document.hidden) return;
        navigator.wakeLock.request("screen").then(function(lock) {
            moments.lock = lock;
            lock.addEventListener("release", function() { moments.lock = null; });
            // The game may have ended while the request was pending; without this the lock would
            // outlive it.
            if (!moments.awake) lock.release();
        }, function(error) { console.log("the screen may sleep: " + error.message); });
    };
    if (!moments.listening) {
        // The browser releases the lock when the page is hidden.
        document.addEventListener("visibilitychange", request);
        moments.listening = true;
    }
    if (moments.awake) {
        request();
    } else if (moments.lock) {
        moments.lock.release();
    }
    var share = document.getElementById("share");
    if (share && awake) share.style.display = "none";
});

EM_JS(void, vibrateBriefly, (), {
    if (navigator.vibrate) navigator.vibrate(30);
});

EM_JS(void, offerShare, (int score, const char* mode), {
    var share = document.getElementById("share");
    if (!share || !navigator.share) return;
    var text = "Lumadex: " + score + " (" + UTF8ToString(mode) + ")";
    share.onclick = function() {
        share.style.display = "none";
        navigator.share({title: "Lumadex", text: text, url: location.href}).catch(function() {});
    };
    share.style.display = "";
});
// clang-format on

namespace platform {

WebPlayMoments::WebPlayMoments(PlayMoments& moments) {
    moments.gameStarted.add([] { keepScreenAwake(1); });
    moments.pointWithSound.add([] { vibrateBriefly(); });
    moments.gameOver.add([](int32_t score, std::string_view mode) {
        keepScreenAwake(0);
        // The view need not end in a zero byte, so a string is made of it. The string lives until
        // offerShare returns, which has copied the text by then.
        offerShare(score, std::string(mode).c_str());
    });
}

} // namespace platform
