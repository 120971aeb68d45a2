// The interface tree of a game screen over the recording GPU: a status text that changes every
// frame and a tree of buttons, panels and labels drawn with the dirty flag set, as the game draws
// them; and a press searched through that tree. CPU time and heap allocations per frame.

#include "orvik/CTX.h"
#include "orvik/OrthographicCamera.h"
#include "orvik/gui/BitmapFont.h"
#include "orvik/gui/QuadElement.h"
#include "orvik/gui/QuadElementBFText.h"
#include "orvik/math/M44.h"
#include "orvik/resources/CTXTexture.h"
#include "platform/Bitmap.h"
#include "platform/headless/RecordingGpu.h"

#include "AllocationCounter.h"
#include "engine/TestHost.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Digits, a few letters and the blank, 20 font units wide; lines 40 high.
std::string fontDescriptor() {
    std::string descriptor = "common lineHeight=40 base=32 scaleW=512 scaleH=512\n"
                             "char id=32 xadvance=12\n";
    const std::string characters = "0123456789.:TimeScorlft";
    for (std::size_t i = 0; i < characters.size(); ++i) {
        descriptor += "char id=" + std::to_string(static_cast<int>(characters[i])) +
                      " x=" + std::to_string(i * 24) +
                      " y=0 width=20 height=32 xoffset=0 yoffset=4 "
                      "xadvance=20\n";
    }
    return descriptor + "kerning first=84 second=105 amount=-2\n";
}

class GuiBench {
public:
    static constexpr int32_t WIDTH = 800;
    static constexpr int32_t HEIGHT = 600;

    GuiBench() {
        CTX::resetForTests();
        CTX::init(_host.platform());
        _host.provideGpu();
        platform::Bitmap pixels(64, 64);
        _icon.uploadBitmapData(pixels, true);
        _font.load(&_icon, fontDescriptor());
        build();
    }
    ~GuiBench() {
        QuadElement::resetSharedShadersForTests();
        CTX::resetForTests();
    }

    // The status text with a new time, then the tree, as one frame of the game draws them.
    void frame() {
        _millis = _millis > 20000 ? 0 : _millis + 33;
        std::snprintf(_status, sizeof _status, "Time left: %d.%02d\nScore: 12\n  ", _millis / 1000,
                      _millis % 1000 / 10);
        _countdown->setText(_status);
        _countdown->setScaleX(1);
        _countdown->setScaleY(1);
        _countdown->setPosition(-_countdown->scaledWidth() / 2, -_countdown->scaledHeight() / 2);
        _countdown->draw(_identity, _camera, true);
        _bar.setY(HEIGHT / 2.0);
        _bar.draw(_identity, _camera, true);
    }

    QuadElement* press() {
        return _bar.findTopQuadByRay(_camera.getPickRay(560, 40, 0, 0, WIDTH, HEIGHT),
                                     QuadElement::PICK_STATUS_MOUSE_PRESSED);
    }

private:
    // Five icon buttons, a selector with two buttons and a title, and a rate panel with a
    // question and three labelled buttons; a credits panel, hidden.
    void build() {
        for (int32_t i = 0; i < 5; ++i) {
            button(_bar, (i - 2) * 160.0);
        }
        QuadElement& selector = node(_bar);
        selector.setY(-400);
        button(selector, -266).centerOnParent(NaN, -8);
        button(selector, 266).centerOnParent(NaN, -8);
        text(selector, "Normal", 1).centerOnParent(0, 0);
        QuadElement& rate = node(_bar);
        rate.setY(-560);
        QuadElementBFText& question = text(rate, "Score: 12\n\nTime: 34", 0.6);
        question.setPosition(-question.width() / 2, -question.height());
        for (int32_t i = 0; i < 3; ++i) {
            QuadElement& face = node(rate);
            face.setTexture(&_icon).setSize(130, 100).setPosition(i * 130 - 195, question.bottom() - 140);
            text(face, "Time", 0.4).centerOnParent(0, 4).pickingMask = 0;
        }
        QuadElement& credits = node(_bar);
        text(credits, "Score: 0", 0.6);
        credits.setVisible(false);
        _countdown = &own(std::make_unique<QuadElementBFText>("", BitmapFont::ALIGN_CENTER, &_font, 0.6));
    }

    template <class T>
    T& own(std::unique_ptr<T> made) {
        T& node = *made;
        _nodes.push_back(std::move(made));
        return node;
    }
    QuadElement& node(QuadElement& parent) {
        QuadElement& made = own(std::make_unique<QuadElement>());
        parent.addChild(made);
        return made;
    }
    QuadElement& button(QuadElement& parent, double x) {
        QuadElement& made = node(parent);
        made.setTexture(&_icon, true).setIsPremultiplied(true).setRGBAMul(1.5, 1.5, 1, 1);
        made.setSize(80, 80).setPosition(x - 40, -80);
        made.addEventHandler(QuadElement::PICK_STATUS_MOUSE_PRESSED,
                             [](QuadElement& el, QuadElement::EventData) {
                                 el.setRGBAMul(30, 18.5, 5, 1);
                                 return false;
                             });
        return made;
    }
    QuadElementBFText& text(QuadElement& parent, const char* content, double scale) {
        QuadElementBFText& made =
            own(std::make_unique<QuadElementBFText>(content, BitmapFont::ALIGN_CENTER, &_font, scale));
        parent.addChild(made);
        return made;
    }

    static constexpr double NaN = QuadElement::NaN;

    TestHost _host{TestHost::optionsOfSize(WIDTH, HEIGHT), platform::RecordingGpu::withoutCallText};
    CTXTexture _icon;
    BitmapFont _font;
    OrthographicCamera _camera{WIDTH, HEIGHT};
    M44 _identity;
    QuadElement _bar;
    std::vector<std::unique_ptr<QuadElement>> _nodes;
    QuadElementBFText* _countdown = nullptr;
    int32_t _millis = 0;
    char _status[64] = {};
};

void BM_GuiFrame(benchmark::State& state) {
    GuiBench bench;
    // Warm up through a whole cycle of the countdown, so that its longest text has been shown.
    for (int i = 0; i < 700; ++i) bench.frame();
    const int64_t before = AllocationCounter::count();
    for (auto _ : state) bench.frame();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_GuiFrame);

void BM_GuiPress(benchmark::State& state) {
    GuiBench bench;
    bench.frame();
    // The statuses recorded by the first two presses take their storage.
    bench.press();
    bench.press();
    const int64_t before = AllocationCounter::count();
    for (auto _ : state) benchmark::DoNotOptimize(bench.press());
    state.counters["allocs/press"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_GuiPress);

} // namespace

BENCHMARK_MAIN();
