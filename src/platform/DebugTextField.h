#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The debug text overlay above the GPU image and the debug canvas: a multi-line text in one
// font and colour, drawn by the GPU backend while it is on the stage and visible.
class DebugTextField {
public:
    const std::string& text() const { return _text; }
    void setText(const std::string& text) { _text = text; }
    bool visible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }
    // A debug overlay never takes mouse input; the flag is kept for whoever asks.
    bool mouseEnabled() const { return _mouseEnabled; }
    void setMouseEnabled(bool enabled) { _mouseEnabled = enabled; }
    const std::string& font() const { return _font; }
    void setFont(const std::string& font) { _font = font; }
    uint32_t rgb() const { return _rgb; } // 0xRRGGBB
    void setRgb(uint32_t rgb) { _rgb = rgb & 0xFFFFFF; }

    double width() const { return _width; }
    double height() const { return _height; }
    void setSize(double width, double height) {
        _width = width;
        _height = height;
    }

    bool onStage() const { return _onStage; }
    void putOnStage() { _onStage = true; }

private:
    std::string _font = "_sans";
    uint32_t _rgb = 0;
    std::string _text;
    bool _visible = true;
    bool _mouseEnabled = true;
    double _width = 100;
    double _height = 100;
    bool _onStage = false;
};

} // namespace platform
