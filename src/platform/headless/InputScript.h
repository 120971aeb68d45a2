#pragma once

// InputScript: the headless host's input, read from a small text. One event a line:
//
//   <frame> <event> <arguments>      # comment
//
//   touch-begin ID X Y | touch-move ID X Y | touch-end ID X Y
//   mouse-down X Y | mouse-up X Y | mouse-move X Y | wheel X Y DELTA
//   key-down KEY [CHARCODE] | key-up KEY [CHARCODE]    KEY: a key code or a name of KeyCodes
//   activate | deactivate | resize W H
//   advance MS                       the frame's tick comes MS after the previous one
//
// Events of a frame are delivered before that frame's tick, in the order of the text.
// Positions are stage pixels.
//
// A recorded session also holds lines of host options, which start the replay as the session
// started (they come before the command line's, so an option given there wins):
//
//   options --width 540 --height 960 --seed 7 ...
//
// Dependencies: none.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptEvent {
    enum class Kind {
        TouchBegin,
        TouchMove,
        TouchEnd,
        MouseDown,
        MouseUp,
        MouseMove,
        MouseWheel,
        KeyDown,
        KeyUp,
        Activate,
        Deactivate,
        Resize,
        Advance,
    };
    int64_t frame = 0;
    Kind kind = Kind::Activate;
    int32_t touchId = 0;
    double x = 0;
    double y = 0;
    int32_t delta = 0;
    uint32_t keyCode = 0;
    uint32_t charCode = 0;
    int32_t width = 0;
    int32_t height = 0;
    int64_t milliseconds = 0;
};

class InputScript {
public:
    InputScript() = default;

    // The largest script load() reads: room for an event in every frame of hours of play.
    static constexpr std::size_t MAX_BYTES = std::size_t{16} << 20;

    // Raises PlatformError naming the line and what is wrong with it.
    static InputScript parse(std::string_view text);
    // Raises PlatformError naming the path when it is no regular file (a folder, a device),
    // cannot be read, or holds more than MAX_BYTES; then as parse().
    static InputScript load(const std::string& path);

    // Ordered by frame; events of one frame keep their order.
    const std::vector<ScriptEvent>& events() const { return _events; }
    // The words of the options lines, in their order.
    const std::vector<std::string>& options() const { return _options; }

private:
    std::vector<ScriptEvent> _events;
    std::vector<std::string> _options;
};

} // namespace platform
