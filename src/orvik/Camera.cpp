/*
 * Turns screen points into world points and back, and sets a camera's viewport, position and
 * orientation. The setters change only these inputs, while unproject, project and getPickRay read
 * the matrices as the last update left them. The base update does nothing, so a subclass's update
 * has to run between a setter and a conversion.
 */
#include "orvik/Camera.h"

#include "orvik/CTX.h"
#include "orvik/math/Ray.h"

Ray Camera::_pickRay;

double Camera::screenWidthFor(double width) { return width == -1 ? CTX::ctx().width() : width; }

double Camera::screenHeightFor(double height) { return height == -1 ? CTX::ctx().height() : height; }

Camera& Camera::updateViewPort(double width, double height) {
    viewportWidth = screenWidthFor(width);
    viewportHeight = screenHeightFor(height);
    return *this;
}

void Camera::update(bool) {}

Camera& Camera::lookAt(double x, double y, double z) {
    direction.setXYZ(x, y, z).subV(position).nor();
    return *this;
}

Camera& Camera::normalizeUp() {
    right.setV(direction).crs(up).nor().scale(rightDir);
    up.setV(right).crs(direction).nor();
    return *this;
}

Camera& Camera::setTranslation(double x, double y, double z) {
    position.setXYZ(x, y, z);
    return *this;
}

Camera& Camera::setTranslationV(const V3& pos) {
    position.setV(pos);
    return *this;
}

void Camera::unproject(V3& vec, double viewportX, double viewportY, double width, double height) const {
    width = screenWidthFor(width);
    height = screenHeightFor(height);
    const double px = vec.x - viewportX;
    // Screen rows count from the top, clip y from the bottom: with viewportY 0 and height 100, row
    // 0 gives 99 and row 99 gives 0.
    const double py = (height - vec.y - 1) - viewportY;
    vec.setXYZ(2 * px / width - 1, 2 * py / height - 1, 2 * vec.z - 1).prj(invProjectionView);
}

void Camera::project(V3& vec, double viewportX, double viewportY, double width, double height) const {
    width = screenWidthFor(width);
    height = screenHeightFor(height);
    vec.prj(combined);
    vec.setXYZ(width * (vec.x + 1) / 2 + viewportX, height * (vec.y + 1) / 2 + viewportY, (vec.z + 1) / 2);
}

Ray& Camera::getPickRay(double x, double y, double viewportX, double viewportY, double width,
                        double height) const {
    width = screenWidthFor(width);
    height = screenHeightFor(height);
    unproject(_pickRay.origin.setXYZ(x, y, 0), viewportX, viewportY, width, height);
    // direction first holds the world point at depth 1; subtracting the point at depth 0 then
    // leaves the way from one to the other.
    unproject(_pickRay.direction.setXYZ(x, y, 1), viewportX, viewportY, width, height);
    _pickRay.direction.subV(_pickRay.origin).nor();
    return _pickRay;
}
