/*
 * Draws a tree of textured rectangles and finds the one under a pick ray, recomputing transforms
 * only where something changed. Setters of placement, size and texture raise `_dirty`. A draw then
 * goes down the tree: each node fires its drawing event, refreshes its global transform and the
 * inverse if dirty, tests itself against the screen and queues its rectangle in the batch. Picking
 * reads the inverse left by the last recomputation, so a node moved since then is still found at
 * its old place until it is drawn. The shaders are shared by the nodes, made on demand and
 * released with the last node.
 */
#include "orvik/gui/QuadElement.h"

#include "orvik/BatchShader.h"
#include "orvik/CTX.h"
#include "orvik/Camera.h"
#include "orvik/gui/GuiError.h"
#include "orvik/math/Ray.h"
#include "orvik/resources/CTXMesh.h"
#include "orvik/resources/CTXTexture.h"

#include <algorithm>
#include <cmath>

struct QuadElement::SharedShaders {
    BatchShader normal{{.repeat = true}};
    BatchShader premultiplied{{.repeat = true, .unpremultiply = true}};
};

namespace {

// Clears the firing flag however the handlers end.
class FiringScope {
public:
    explicit FiringScope(bool& firing) : _firing(firing) { _firing = true; }
    // A copy would clear the flag at its own end, while the handlers of the first scope still run.
    FiringScope(const FiringScope&) = delete;
    FiringScope& operator=(const FiringScope&) = delete;
    ~FiringScope() { _firing = false; }

private:
    bool& _firing;
};

void setUnlessNaN(double& target, double value) {
    if (!std::isnan(value)) {
        target = value;
    }
}

} // namespace

QuadElement::QuadElement() { ++liveNodes(); }

// The shared shaders go with the last node, while the GPU context that made them still exists:
// kept until exit they would be freed after the host and its GPU.
QuadElement::~QuadElement() {
    if (--liveNodes() == 0) {
        sharedShaders().reset();
    }
    // Both directions are unlinked: the parent must not draw a node that is gone, and a child that
    // outlives this node would otherwise reach for it in its own destructor.
    if (_parent != nullptr) {
        _parent->eraseChild(*this);
    }
    for (QuadElement* child : _children) {
        child->_parent = nullptr;
    }
}

QuadElement& QuadElement::setRGBAMul(double r, double g, double b, double a) {
    rgbaMul = {r, g, b, a};
    return *this;
}

QuadElement& QuadElement::setRGBAOffset(double r, double g, double b, double a) {
    rgbaOffset = {r, g, b, a};
    return *this;
}

QuadElement& QuadElement::setAlpha(double a) {
    rgbaMul.a = a;
    return *this;
}

QuadElement& QuadElement::setMulColorAll(double r, double g, double b, double a) {
    // NaN is handed down unchanged, so (NaN, NaN, NaN, 0.5) sets the alpha of the whole subtree
    // and keeps each node's own colour.
    setUnlessNaN(rgbaMul.r, r);
    setUnlessNaN(rgbaMul.g, g);
    setUnlessNaN(rgbaMul.b, b);
    setUnlessNaN(rgbaMul.a, a);
    for (QuadElement* child : _children) {
        child->setMulColorAll(r, g, b, a);
    }
    return *this;
}

QuadElement& QuadElement::setIsPremultiplied(bool yes) {
    // Needs no dirty mark, as `shader()` reads the flag at each textured draw.
    _isPremultiplied = yes;
    return *this;
}

QuadElement& QuadElement::setName(std::string_view newName) {
    name = newName;
    return *this;
}

QuadElement& QuadElement::setLocalMatrix(const M44& m) {
    _local.copy(m);
    // NaN marks the scales as not measured; `scaleX()` and `scaleY()` take them from the new
    // matrix when next asked.
    _scaleCacheX = _scaleCacheY = NaN;
    _dirty = true;
    return *this;
}

QuadElement& QuadElement::setUVRect(double x1, double y1, double x2, double y2) {
    if (x1 != _uvX1 || y1 != _uvY1 || x2 != _uvX2 || y2 != _uvY2) {
        _uvX1 = x1;
        _uvY1 = y1;
        _uvX2 = x2;
        _uvY2 = y2;
        _dirty = true;
    }
    return *this;
}

QuadElement& QuadElement::setUVRectAbs(double u1, double v1, double u2, double v2, double tw, double th) {
    // One -1 is enough to need the texture, so this check has to come before `_tex` is read below.
    if ((tw == -1 || th == -1) && _tex == nullptr) {
        throw GuiError("setUVRectAbs needs the texture size of a node without texture");
    }
    // Each dimension falls back on its own. With tw = 64, u1 = 16 and u2 = 48 become 0.25 and
    // 0.75.
    const double texWidth = tw == -1 ? _tex->width : tw;
    const double texHeight = th == -1 ? _tex->height : th;
    return setUVRect(u1 / texWidth, v1 / texHeight, u2 / texWidth, v2 / texHeight);
}

QuadElement& QuadElement::setSize(double w, double h) {
    setWidth(w);
    setHeight(h);
    return *this;
}

QuadElement& QuadElement::setPosition(double newX, double newY) {
    setX(newX);
    setY(newY);
    return *this;
}

QuadElement& QuadElement::setTexture(CTXTexture* texture, bool setSizeFromTex) {
    if (setSizeFromTex && texture != nullptr) {
        setSize(texture->width, texture->height);
    }
    setTex(texture);
    return *this;
}

QuadElement& QuadElement::addChild(QuadElement& el, int32_t pos) {
    // A cycle would make the recursion in `draw` and `fullDispose` endless. Checked before
    // anything changes, so a throw leaves the tree as it was.
    if (isSelfOrAncestor(el)) {
        throw GuiError("a node cannot become a child of itself or of its descendants");
    }
    // Marks the parent, not el: the parent's next recomputation marks its children dirty, and so
    // el gets its transform under the new parent.
    _dirty = true;
    // A child already here is taken out first, so pos counts in the list without it: moving A to 1
    // in [A, B, C] gives [B, A, C]. No parent event is fired, since the parent stays the same.
    if (el._parent == this) {
        eraseChild(el);
    } else {
        adopt(el);
    }
    const bool atEnd = pos < 0 || static_cast<std::size_t>(pos) >= _children.size();
    _children.insert(atEnd ? _children.end() : _children.begin() + pos, &el);
    return *this;
}

void QuadElement::adopt(QuadElement& el) {
    if (el._parent != nullptr) {
        el._parent->eraseChild(el);
    }
    el._parent = this;
    // Fired before `addChild` inserts el: a handler sees the new `parent()`, but the parent's
    // child list does not hold el yet.
    el.fireEvent(EVENT_PARENT_CHANGED);
}

void QuadElement::eraseChild(const QuadElement& el) {
    // el must be in the list, as erasing the end iterator is undefined.
    _children.erase(std::find(_children.begin(), _children.end(), &el));
}

bool QuadElement::isSelfOrAncestor(const QuadElement& el) const {
    for (const QuadElement* node = this; node != nullptr; node = node->_parent) {
        if (node == &el) {
            return true;
        }
    }
    return false;
}

QuadElement& QuadElement::addToParent(QuadElement& par, int32_t pos) {
    par.addChild(*this, pos);
    return *this;
}

QuadElement& QuadElement::removeChild(QuadElement& el) {
    if (el._parent == this) {
        el._parent = nullptr;
        eraseChild(el);
    }
    return *this;
}

QuadElement& QuadElement::centerOnParent(double xOffset, double yOffset) {
    if (_parent != nullptr) {
        // A NaN offset leaves that axis alone, while 0 centres exactly. For a parent 200 wide, a
        // node 50 wide and an offset of 10, x becomes 75 + 10 = 85.
        if (!std::isnan(xOffset)) {
            setX((_parent->_width - _width) / 2 + xOffset);
        }
        if (!std::isnan(yOffset)) {
            setY((_parent->_height - _height) / 2 + yOffset);
        }
    }
    return *this;
}

QuadElement& QuadElement::setPositionFromRight(double xoffset) {
    if (_parent != nullptr) {
        setX(_parent->_width - _width - xoffset);
    }
    return *this;
}

QuadElement& QuadElement::setPositionFromTop(double yoffset) {
    if (_parent != nullptr) {
        // y runs upward from the parent's lower edge, so the node's own height is subtracted too:
        // 100 - 20 - 5 puts a node 20 high at y = 75, its top 5 below the parent's.
        setY(_parent->_height - _height - yoffset);
    }
    return *this;
}

QuadElement& QuadElement::addEventHandler(std::string_view eventKey, EventHandler handler) {
    auto handlers = _eventHandlers.find(eventKey);
    if (handlers == _eventHandlers.end()) {
        handlers = _eventHandlers.emplace(std::string(eventKey), std::vector<EventHandler>{}).first;
    }
    handlers->second.push_back(std::move(handler));
    return *this;
}

void QuadElement::fireEvent(std::string_view eventKey, EventData eventData) {
    // The flag belongs to the node, so a handler may still raise events on other nodes.
    // `setVisible` called from a handler on its own node changes the visibility, but its event is
    // dropped.
    if (_eventFiring) {
        return;
    }
    const auto handlers = _eventHandlers.find(eventKey);
    if (handlers == _eventHandlers.end()) {
        return;
    }
    const FiringScope firing(_eventFiring);
    for (const EventHandler& handler : handlers->second) {
        if (handler(*this, eventData)) {
            return;
        }
    }
}

void QuadElement::setX(double v) {
    if (v != _local.M03) {
        _local.M03 = v;
        _dirty = true;
    }
}

void QuadElement::setY(double v) {
    if (v != _local.M13) {
        _local.M13 = v;
        _dirty = true;
    }
}

void QuadElement::setWidth(double v) {
    if (v != _width) {
        _width = v;
        _dirty = true;
    }
}

void QuadElement::setHeight(double v) {
    if (v != _height) {
        _height = v;
        _dirty = true;
    }
}

double QuadElement::scaleX() const {
    if (std::isnan(_scaleCacheX)) {
        _scaleCacheX = _local.axisX().len();
    }
    return _scaleCacheX;
}

void QuadElement::setScaleX(double s) {
    // The factor is relative to the present length: going from 2 to 3 scales the axis by 1.5. The
    // cache is therefore read here before it is overwritten.
    _local.scaleAxisX(s / scaleX());
    _scaleCacheX = s;
    _dirty = true;
}

double QuadElement::scaleY() const {
    if (std::isnan(_scaleCacheY)) {
        _scaleCacheY = _local.axisY().len();
    }
    return _scaleCacheY;
}

void QuadElement::setScaleY(double s) {
    _local.scaleAxisY(s / scaleY());
    _scaleCacheY = s;
    _dirty = true;
}

void QuadElement::setTex(CTXTexture* texture) {
    _tex = texture;
    _dirty = true;
}

void QuadElement::setVisible(bool v) {
    if (v != _visible) {
        _visible = v;
        fireEvent(EVENT_VISIBILITY_CHANGED);
    }
}

int32_t QuadElement::draw(const M44& m, const Camera& camera, bool dirty) {
    // Returns before `_dirty` is touched, so changes made while the node is hidden wait for the
    // first draw after it is shown. The subtree is skipped as well.
    if (!_visible || disposed()) {
        return 0;
    }
    dirty = dirty || _dirty;
    // `updateSelf` looks only at the member and clears it; the local copy stays true and carries
    // the recomputation on to the children.
    _dirty = dirty;
    if (drawSelf(m, camera) == SelfDraw::Culled) {
        return 0;
    }
    int32_t count = 1;
    // By index: a handler on the way may change the list.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        // `_global` is current only because `drawSelf` ran first.
        count += _children[i]->draw(_global, camera, dirty);
    }
    return count;
}

void QuadElement::updateSelf(const M44& m) {
    if (!_dirty) {
        return;
    }
    // Fired while the node is still dirty, so what a handler moves or resizes goes into this
    // recomputation.
    fireEvent(EVENT_ENTER_UPDATESELF);
    makeSharedShaders();
    // Cleared before `updateQuad` and the exit event: a setter called from there marks the node
    // again, for the next draw.
    _dirty = false;
    updateQuad();
    _global.mul(_local, m);
    // A node scaled to nothing covers no point: it stays drawable, and nothing picks it.
    _globalInvertible = _global.det() != 0;
    // Otherwise `_globalInv` keeps an outdated value, which `pickHitsSelf` avoids by testing the
    // flag first.
    if (_globalInvertible) {
        _globalInv.copy(_global).inv();
    }
    // The children hang on the new transform, also when a handler moved this node in a draw
    // whose caller asked for no recomputation.
    for (QuadElement* child : _children) {
        child->_dirty = true;
    }
    fireEvent(EVENT_EXIT_UPDATESELF);
}

QuadElement::SelfDraw QuadElement::drawSelf(const M44& mat, const Camera& camera) {
    fireEvent(EVENT_ENTER_DRAWING, &camera);
    updateSelf(mat);
    // Computed at every draw, dirty or not, since the camera can move without any node changing.
    const M44& screen = screenMatrix(camera);
    if (isOffScreen(screen, _width, _height)) {
        return SelfDraw::Culled;
    }
    // Without an uploaded texture the node still counts as drawn, so it can serve as a plain
    // container for its children.
    if (_tex == nullptr || !_tex->isUploaded) {
        return SelfDraw::NotCulled;
    }
    CTXBatch& batch = CTX::ctx().batch();
    batch.setMaterial(shader(), _tex->texHandle);
    const CTXBatch::Rgba color{rgbaMul.r, rgbaMul.g, rgbaMul.b, rgbaMul.a};
    const CTXBatch::Rgba offset{rgbaOffset.r, rgbaOffset.g, rgbaOffset.b, rgbaOffset.a};
    batch.rectangle(screen, _width, _height, _uvX1, _uvY1, _uvX2, _uvY2, color, offset);
    return SelfDraw::NotCulled;
}

// The test presumes transforms without rotation or mirroring; a node without size is never off.
bool QuadElement::isOffScreen(const M44& screen, double width, double height) {
    if (width <= 0 && height <= 0) {
        return false;
    }
    // The visible range is -1 to 1 on both axes. With M03 = -1.5 and M00 = 0.01, a width of 40
    // ends at -1.1 and is off, while a width of 60 ends at -0.9 and stays.
    return screen.M03 + screen.M00 * width < -1 || screen.M03 > 1 || screen.M13 + screen.M11 * height < -1 ||
           screen.M13 > 1;
}

BatchShader& QuadElement::shader() const {
    SharedShaders& shared = makeSharedShaders();
    return _isPremultiplied ? shared.premultiplied : shared.normal;
}

const M44& QuadElement::screenMatrix(const Camera& camera) {
    return _screen.copy(camera.combined).mul(_global);
}

QuadElement* QuadElement::findTopQuadByRay(const Ray& ray, std::string_view pickStatus, uint32_t pickBits) {
    if (!_visible || (pickBits & pickingMask) == 0 || disposed()) {
        return nullptr;
    }
    QuadElement* candidate = nullptr;
    // A sized node that is missed ends the search for its subtree, so children reaching beyond it
    // are not found there. A node lacking width or height is never the result itself, but its
    // children are searched.
    if (_width > 0 && _height > 0) {
        if (!pickHitsSelf(ray, pickStatus)) {
            return nullptr;
        }
        candidate = this;
    }
    if (!pickStatus.empty()) {
        fireEvent(pickStatus);
    }
    // From the top-most child down; by index, as a handler on the way may change the list.
    for (std::size_t i = _children.size(); i-- > 0;) {
        // The list may have shrunk since i was set; indices now past its end are passed over.
        if (i < _children.size()) {
            if (QuadElement* hit = _children[i]->findTopQuadByRay(ray, pickStatus, pickBits)) {
                return hit;
            }
        }
    }
    return candidate;
}

// Only the ray's origin counts; the direction and the local depth are ignored.
bool QuadElement::pickHitsSelf(const Ray& ray, std::string_view pickStatus) {
    if (!_globalInvertible) {
        return false;
    }
    V3 p;
    ray.origin.mul(_globalInv, p);
    // Recorded before the bounds test, so a node that is missed records the pick too. The previous
    // values must be saved before the latest are overwritten.
    if (!pickStatus.empty()) {
        prevPickPoint.setV(lastPickPoint);
        prevPickStatus = lastPickStatus;
        lastPickStatus = pickStatus;
        lastPickPoint.setV(p);
    }
    return p.x >= 0 && p.y >= 0 && p.x <= _width && p.y <= _height;
}

QuadElement* QuadElement::findByNameInLine(std::string_view wanted) {
    if (wanted.empty()) {
        return nullptr;
    }
    for (QuadElement* node = this; node != nullptr; node = node->_parent) {
        if (node->name == wanted) {
            return node;
        }
    }
    return nullptr;
}

void QuadElement::dispose() {
    _disposed = true;
    _eventHandlers.clear();
}

void QuadElement::fullDispose() {
    for (QuadElement* child : _children) {
        // Children go first, so a subclass's `dispose` runs when its descendants are already
        // disposed.
        child->fullDispose();
    }
    dispose();
}

std::unique_ptr<QuadElement::SharedShaders>& QuadElement::sharedShaders() {
    // Function-local, so that it is made after CTX and gone before it at exit.
    static std::unique_ptr<SharedShaders> shared;
    return shared;
}

int32_t& QuadElement::liveNodes() {
    // Function-local, so the count is ready even for a node constructed during static
    // initialisation of another source file.
    static int32_t count = 0;
    return count;
}

QuadElement::SharedShaders& QuadElement::makeSharedShaders() {
    std::unique_ptr<SharedShaders>& shared = sharedShaders();
    if (!shared) {
        shared = std::make_unique<SharedShaders>();
    }
    return *shared;
}

// Nodes keep no reference to the shaders between draws, so living ones simply pick up the new
// pair.
void QuadElement::resetSharedShadersForTests() { sharedShaders().reset(); }
