#pragma once

#include <limits>

#include "orvik/Frustum.h"
#include "orvik/math/M44.h"
#include "orvik/math/V3.h"

class Ray;

// Turns world coordinates into clip coordinates and screen points back into rays. Screen points
// are pixels from the top-left corner with y downwards; clip coordinates run from −1 to +1 with
// +1 in y at the top. A viewport size of exactly −1 in the conversions means the screen size of
// the engine context.
class Camera {
public:
    double rightDir = 1;
    double near = 1;
    double far = 256;
    double viewportWidth = std::numeric_limits<double>::quiet_NaN();
    double viewportHeight = std::numeric_limits<double>::quiet_NaN();
    V3 position{0, 0, 0};
    V3 direction{0, 0, -1};
    V3 up{0, 1, 0};
    V3 right{1, 0, 0};
    M44 projection;
    M44 view;
    // projection × view with every clip depth raised by 1.
    M44 combined;
    M44 invProjectionView;
    Frustum frustum;

    Camera() = default;
    Camera(const Camera&) = default;
    Camera& operator=(const Camera&) = default;
    virtual ~Camera() = default;

    Camera& updateViewPort(double width = -1, double height = -1);
    virtual void update(bool updateFrustum = false);
    // up is left as it is.
    Camera& lookAt(double x, double y, double z);
    Camera& normalizeUp();
    Camera& setTranslation(double x, double y, double z);
    Camera& setTranslationV(const V3& pos);

    // Screen point with depth 0..1 to world point, in place.
    void unproject(V3& vec, double viewportX = 0, double viewportY = 0, double width = -1,
                   double height = -1) const;
    // World point to window point, in place; the window y counts from the bottom edge.
    void project(V3& vec, double viewportX = 0, double viewportY = 0, double width = -1,
                 double height = -1) const;
    // The ray through screen point (x, y): one ray shared by all cameras, valid until the next
    // call.
    Ray& getPickRay(double x, double y, double viewportX = 0, double viewportY = 0, double width = -1,
                    double height = -1) const;

private:
    static Ray _pickRay;

    static double screenWidthFor(double width);
    static double screenHeightFor(double height);
};
