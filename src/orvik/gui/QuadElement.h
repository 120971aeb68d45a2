#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "orvik/math/M44.h"
#include "orvik/math/V3.h"

class BatchShader;
class CTXMesh;
class CTXTexture;
class Camera;
class Ray;

namespace platform {
class GpuTexture;
}

// A node of the interface tree: an axis-aligned, optionally textured rectangle from its local
// origin (its lower-left corner) to (width, height), y upward, placed by a local transform in its
// parent's units. The tree draws depth first, parents before children, and a pick ray finds the
// top-most node under a screen point. Events are per-node handler lists keyed by name.
//
// A node does not own its children: whoever makes a node keeps it alive. A node that is destroyed
// leaves its parent's child list and leaves its children without a parent.
class QuadElement {
public:
    static constexpr std::string_view EVENT_ENTER_DRAWING = "eventEnterDrawing";
    static constexpr std::string_view EVENT_ENTER_UPDATESELF = "eventEnterUpdateself";
    static constexpr std::string_view EVENT_EXIT_UPDATESELF = "eventExitUpdateself";
    static constexpr std::string_view EVENT_VISIBILITY_CHANGED = "eventVisibilityChanged";
    static constexpr std::string_view EVENT_PARENT_CHANGED = "eventParentChanged";
    static constexpr std::string_view PICK_STATUS_MOUSE_PRESSED = "pickStatusMousePressed";
    static constexpr std::string_view PICK_STATUS_MOUSE_HOVER = "pickStatusMouseHover";

    struct Color {
        double r;
        double g;
        double b;
        double a;
    };

    // The camera for "eventEnterDrawing", none for every other event.
    using EventData = const Camera*;
    // Returning true stops the node's remaining handlers for that event. A handler may change the
    // tree, but must not add handlers to, or dispose, the node it runs on.
    using EventHandler = std::function<bool(QuadElement& node, EventData data)>;

    // Whether drawSelf left the node off screen, and with it its subtree.
    enum class SelfDraw { Culled, NotCulled };

    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    // The ray origin in local units at the latest pick with a status, and the one before.
    V3 lastPickPoint;
    V3 prevPickPoint;
    // Empty for none.
    std::string lastPickStatus;
    std::string prevPickStatus;
    // A pick search considers the node only if its bits share one with these.
    uint32_t pickingMask = 0xFFFFFFFFu;
    // Empty for none.
    std::string name;
    // Read at every draw; changing them never marks the node dirty.
    Color rgbaMul{1, 1, 1, 1};
    Color rgbaOffset{0, 0, 0, 0};

    QuadElement();
    QuadElement(const QuadElement&) = delete;
    QuadElement& operator=(const QuadElement&) = delete;
    virtual ~QuadElement();

    QuadElement& setRGBAMul(double r, double g, double b, double a);
    QuadElement& setRGBAOffset(double r, double g, double b, double a);
    QuadElement& setAlpha(double a);
    // On this node and every descendant; a NaN component is left as it is.
    QuadElement& setMulColorAll(double r, double g, double b, double a);
    QuadElement& setIsPremultiplied(bool yes);
    QuadElement& setName(std::string_view newName);
    QuadElement& setLocalMatrix(const M44& m);
    // Normalised texture coordinates; v1 is the top edge, v2 the bottom edge.
    QuadElement& setUVRect(double x1, double y1, double x2, double y2);
    // In texels; -1 stands for the texture's width or height. Throws GuiError for -1 on a node
    // without texture.
    QuadElement& setUVRectAbs(double u1, double v1, double u2, double v2, double tw = -1, double th = -1);
    QuadElement& setSize(double w, double h);
    QuadElement& setPosition(double newX, double newY);
    QuadElement& setTexture(CTXTexture* texture, bool setSizeFromTex = false);

    // Inserts el at index pos, at the end for a negative pos or one past the end; takes it out of
    // its old parent's list first. Adding a child it already has moves it to pos. Throws GuiError
    // when el is this node or one of its ancestors. Returns this node, the parent.
    QuadElement& addChild(QuadElement& el, int32_t pos = -1);
    // par.addChild(*this, pos); returns this node, the child.
    QuadElement& addToParent(QuadElement& par, int32_t pos = -1);
    // Nothing unless el is a child; no event.
    QuadElement& removeChild(QuadElement& el);

    // The layout operations use the unscaled sizes and do nothing without a parent.
    QuadElement& centerOnParent(double xOffset = NaN, double yOffset = NaN);
    QuadElement& setPositionFromRight(double xoffset);
    // The offset runs down from the parent's top edge.
    QuadElement& setPositionFromTop(double yoffset);

    QuadElement& addEventHandler(std::string_view eventKey, EventHandler handler);
    // Runs the handlers for the key in the order added, until one returns true. An event raised on
    // this node while one of its events is being fired is dropped.
    void fireEvent(std::string_view eventKey, EventData eventData = nullptr);

    double x() const { return _local.M03; }
    void setX(double v);
    double y() const { return _local.M13; }
    void setY(double v);
    double width() const { return _width; }
    void setWidth(double v);
    double height() const { return _height; }
    void setHeight(double v);
    // The lengths of the local transform's axes, cached until setLocalMatrix.
    double scaleX() const;
    void setScaleX(double s);
    double scaleY() const;
    void setScaleY(double s);
    double scaledWidth() const { return _width * scaleX(); }
    double scaledHeight() const { return _height * scaleY(); }
    // The lower-left corner in the root's units, as of the last recomputation.
    double gx() const { return _global.M03; }
    double gy() const { return _global.M13; }
    const M44& globalMatrix() const { return _global; }
    CTXTexture* tex() const { return _tex; }
    void setTex(CTXTexture* texture);
    bool visible() const { return _visible; }
    void setVisible(bool v);
    QuadElement* parent() const { return _parent; }
    bool isPremultiplied() const { return _isPremultiplied; }
    bool dirty() const { return _dirty; }

    // Draws the subtree under the parent's global transform m; returns the number of nodes drawn
    // or passed. dirty forces the recomputation of the whole subtree.
    int32_t draw(const M44& m, const Camera& camera, bool dirty = false);
    // The top-most node whose rectangle holds the ray's origin (edges included), by the
    // transforms of the last recomputation; none if there is none. With a pick status, every
    // node the search enters records it and receives it as an event, before its children.
    QuadElement* findTopQuadByRay(const Ray& ray, std::string_view pickStatus = {}, uint32_t pickBits = 1);
    // This node or the nearest ancestor with that name; children are not searched. The empty
    // name, which stands for none, finds nothing.
    QuadElement* findByNameInLine(std::string_view wanted);
    // Throws std::out_of_range for an index outside the child list.
    QuadElement& getChild(std::size_t i) const { return *_children.at(i); }
    std::size_t childCount() const { return _children.size(); }

    // Drops the handlers; from then on the node is neither drawn, picked
    // nor sent events. Children stay untouched, and the node stays in its parent's list.
    virtual void dispose();
    // The children's fullDispose in list order, then dispose.
    void fullDispose();

    // The two shaders all nodes share are made again at the next recomputation, for tests that
    // replace the GPU context.
    static void resetSharedShadersForTests();

protected:
    // Recomputes what the node draws and the transforms under the parent's global transform m,
    // if dirty.
    virtual void updateSelf(const M44& m);
    // What a subclass draws besides the rectangle; nothing here.
    virtual void updateQuad() {}
    virtual SelfDraw drawSelf(const M44& mat, const Camera& camera);

    // The shared shader that the premultiplied flag selects.
    BatchShader& shader() const;
    // The camera's combined transform × the global transform, kept in the node.
    const M44& screenMatrix(const Camera& camera);
    bool disposed() const { return _disposed; }
    void markDirty() { _dirty = true; }

private:
    struct SharedShaders;
    static std::unique_ptr<SharedShaders>& sharedShaders();
    static SharedShaders& makeSharedShaders();
    // Nodes alive now.
    static int32_t& liveNodes();

    void adopt(QuadElement& el);
    void eraseChild(const QuadElement& el);
    // Whether el is this node or one of its ancestors.
    bool isSelfOrAncestor(const QuadElement& el) const;
    bool pickHitsSelf(const Ray& ray, std::string_view pickStatus);
    static bool isOffScreen(const M44& screen, double width, double height);

    double _width = 0;
    double _height = 0;
    double _uvX1 = 0;
    double _uvY1 = 0;
    double _uvX2 = 1;
    double _uvY2 = 1;
    mutable double _scaleCacheX = NaN;
    mutable double _scaleCacheY = NaN;
    QuadElement* _parent = nullptr;
    CTXTexture* _tex = nullptr;
    bool _isPremultiplied = false;
    bool _dirty = true;
    bool _visible = true;
    bool _eventFiring = false;
    bool _disposed = false;
    M44 _local;
    M44 _global;
    M44 _globalInv;
    M44 _screen;
    bool _globalInvertible = true;
    std::map<std::string, std::vector<EventHandler>, std::less<>> _eventHandlers;
    std::vector<QuadElement*> _children;
};
