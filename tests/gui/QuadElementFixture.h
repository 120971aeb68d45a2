#pragma once

#include "engine/TestHost.h"
#include "orvik/CTX.h"
#include "orvik/OrthographicCamera.h"
#include "orvik/gui/QuadElement.h"
#include "orvik/math/M44.h"
#include "orvik/math/Ray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An engine on the recording GPU with the game's camera on a 400 × 300 screen: world origin at
// the screen centre, one unit a pixel, y up.
class QuadElementFixture : public testing::Test {
protected:
    static constexpr int32_t WIDTH = 400;
    static constexpr int32_t HEIGHT = 300;

    QuadElementFixture() {
        gpu = &host.startEngine();
    }
    ~QuadElementFixture() override {
        QuadElement::resetSharedShadersForTests();
        CTX::resetForTests();
    }

    int32_t drawTree(QuadElement& root, bool dirty = false) {
        return root.draw(identity, camera, dirty);
    }
    // The pick ray through a screen pixel (origin top-left, y down).
    Ray& rayAt(double screenX, double screenY) {
        return camera.getPickRay(screenX, screenY, 0, 0, WIDTH, HEIGHT);
    }
    // A ray into the screen from an exact world point, as the camera makes them, for points that
    // must land exactly on an edge.
    Ray& rayThrough(double worldX, double worldY) {
        return worldRay.setOriginXYZ(worldX, worldY, 128).setDirectionXYZ(0, 0, -1);
    }

    // Appends "<node name>:<event>" to `log` whenever the node receives the event.
    void record(QuadElement& node, std::string_view event) {
        node.addEventHandler(event, [this, event](QuadElement& el, QuadElement::EventData) {
            log.push_back(el.name + ":" + std::string(event));
            return false;
        });
    }

    TestHost host{TestHost::optionsOfSize(WIDTH, HEIGHT)};
    platform::RecordingGpu* gpu = nullptr;
    OrthographicCamera camera{WIDTH, HEIGHT};
    M44 identity;
    Ray worldRay;
    std::vector<std::string> log;
};
