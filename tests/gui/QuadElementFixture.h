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

    QuadElementFixture() { gpu = &host.startEngine(); }
    ~QuadElementFixture() override {
        QuadElement::resetSharedShadersForTests();
        CTX::resetForTests();
    }

    // Draws the tree as a frame does, the batch's draws included.
    int32_t drawTree(QuadElement& root, bool dirty = false) {
        const int32_t drawn = root.draw(identity, camera, dirty);
        CTX::ctx().batch().endFrame();
        return drawn;
    }
    // Vertex i of what the batch uploaded last: position (x, y, z, w) on the screen from -1 to 1,
    // colour, texture coordinates, offset.
    std::vector<float> batchVertex(std::size_t i) const {
        const auto* buffer =
            dynamic_cast<const platform::RecordingGpu::VertexBuffer*>(gpu->vertexSlot(0).buffer);
        EXPECT_NE(buffer, nullptr);
        if (buffer == nullptr || buffer->data().size() < (i + 1) * CTXBatch::FLOATS_PER_VERTEX) return {};
        const auto first =
            buffer->data().begin() + static_cast<std::ptrdiff_t>(i * CTXBatch::FLOATS_PER_VERTEX);
        return {first, first + CTXBatch::FLOATS_PER_VERTEX};
    }
    // Screen positions of world points, one unit a pixel.
    static float screenX(double x) { return static_cast<float>(x / (WIDTH / 2)); }
    static float screenY(double y) { return static_cast<float>(y / (HEIGHT / 2)); }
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
