/*
 * Describes shader registers for use as operands and writes constant values into the store behind
 * them. References to attributes, temporaries and varyings are made here without an owner;
 * constants get theirs from ShaderParameters. Component views are built on demand and cached
 * inside the reference they came from. The value setters all end in write, which checks the owner
 * and the range before it changes the store, so new values alter the constants and leave the
 * bytecode as it was.
 */
#include "orvik/shader/ShaderRegisterReference.h"

#include <algorithm>

#include "orvik/math/M44.h"
#include "orvik/shader/ShaderAssembler.h"
#include "orvik/shader/ShaderError.h"
#include "orvik/shader/ShaderParameters.h"

namespace {
// The mask and swizzle a view has as destination and as source. Short swizzles repeat their
// components to fill four lanes: x y x y is 0 + 1*4 + 0*16 + 1*64 = 68.
struct ViewShape {
    int32_t writeMask;
    int32_t swizzle;
};

// In the order of ShaderRegisterReference::View.
constexpr std::array<ViewShape, 12> VIEW_SHAPES{{
    {ShaderAssembler::MASK_X, ShaderAssembler::COMPONENT_XXXX},
    {ShaderAssembler::MASK_Y, ShaderAssembler::COMPONENT_YYYY},
    {ShaderAssembler::MASK_Z, ShaderAssembler::COMPONENT_ZZZZ},
    {ShaderAssembler::MASK_W, ShaderAssembler::COMPONENT_WWWW},
    {ShaderAssembler::MASK_XY, 68},  // x y x y
    {ShaderAssembler::MASK_XZ, 136}, // x z x z
    {ShaderAssembler::MASK_YZ, 153}, // y z y z
    {ShaderAssembler::MASK_YW, 221}, // y w y w
    {ShaderAssembler::MASK_ZW, 238}, // z w z w
    {ShaderAssembler::MASK_XYZ, 36}, // x y z x
    {ShaderAssembler::MASK_XYZW, ShaderAssembler::COMPONENT_XYZW},
    {ShaderAssembler::MASK_XYZW, 78}, // z w x y
}};
} // namespace

ShaderRegisterReference::ShaderRegisterReference(int32_t type, int32_t number, int32_t mask,
                                                 int32_t components)
    : registerType(type), registerNumber(number), writeMask(mask), swizzle(components) {}

// Written by hand because the unique_ptr cache cannot be copied. The new object starts with no
// views, while owner is shared, so writes through either copy reach the same values.
ShaderRegisterReference::ShaderRegisterReference(const ShaderRegisterReference& other)
    : registerType(other.registerType), registerNumber(other.registerNumber), writeMask(other.writeMask),
      swizzle(other.swizzle), owner(other.owner), size(other.size), offset(other.offset) {}

ShaderRegisterReference& ShaderRegisterReference::operator=(const ShaderRegisterReference& other) {
    // Self-assignment skips the reset, so views already handed out stay valid.
    if (this != &other) {
        registerType = other.registerType;
        registerNumber = other.registerNumber;
        writeMask = other.writeMask;
        swizzle = other.swizzle;
        owner = other.owner;
        size = other.size;
        offset = other.offset;
        // Cached views still name the old register and must go. References obtained earlier from
        // x(), xy() and the like dangle after this.
        for (auto& cached : _views) {
            cached.reset();
        }
    }
    return *this;
}

ShaderRegisterReference::~ShaderRegisterReference() = default;

ShaderRegisterReference ShaderRegisterReference::attribute(int32_t registerNumber, int32_t swizzle) {
    return ShaderRegisterReference(ShaderAssembler::REG_ATTRIBUTE, registerNumber, ShaderAssembler::MASK_XYZW,
                                   swizzle);
}

ShaderRegisterReference ShaderRegisterReference::temp(int32_t registerNumber, int32_t mask, int32_t swizzle) {
    return ShaderRegisterReference(ShaderAssembler::REG_TEMPORARY, registerNumber, mask, swizzle);
}

// The number is truncated toward zero, so 2.9 names varying 2.
ShaderRegisterReference ShaderRegisterReference::varying(double registerNumber, int32_t writeMask,
                                                         int32_t swizzle) {
    return ShaderRegisterReference(ShaderAssembler::REG_VARYING, static_cast<int32_t>(registerNumber),
                                   writeMask, swizzle);
}

const ShaderRegisterReference& ShaderRegisterReference::x() const { return view(X); }
const ShaderRegisterReference& ShaderRegisterReference::y() const { return view(Y); }
const ShaderRegisterReference& ShaderRegisterReference::z() const { return view(Z); }
const ShaderRegisterReference& ShaderRegisterReference::w() const { return view(W); }
const ShaderRegisterReference& ShaderRegisterReference::xy() const { return view(XY); }
const ShaderRegisterReference& ShaderRegisterReference::xz() const { return view(XZ); }
const ShaderRegisterReference& ShaderRegisterReference::yz() const { return view(YZ); }
const ShaderRegisterReference& ShaderRegisterReference::yw() const { return view(YW); }
const ShaderRegisterReference& ShaderRegisterReference::zw() const { return view(ZW); }
const ShaderRegisterReference& ShaderRegisterReference::xyz() const { return view(XYZ); }
const ShaderRegisterReference& ShaderRegisterReference::xyzw() const { return view(XYZW); }
const ShaderRegisterReference& ShaderRegisterReference::zwxy() const { return view(ZWXY); }

// A view copies the register type and number when first asked for; changing those fields
// afterwards does not update it. It lives as long as this reference does. Its components are those
// of the whole register, whatever this reference's own swizzle or offset, so x() on a constant at
// offset 1 still names the register's x. It has no owner, so the value setters throw on it.
const ShaderRegisterReference& ShaderRegisterReference::view(View view) const {
    auto& cached = _views[view];
    if (!cached) {
        const ViewShape& shape = VIEW_SHAPES[view];
        cached = std::make_unique<ShaderRegisterReference>(registerType, registerNumber, shape.writeMask,
                                                           shape.swizzle);
    }
    return *cached;
}

ShaderRegisterReference& ShaderRegisterReference::setValue(std::initializer_list<double> values) {
    // Surplus values are dropped: a constant of size 2 given three numbers takes the first two.
    // With fewer values, the remaining components keep their old contents. The fixed-count setters
    // below do not apply this limit.
    return write(values.begin(), std::min(values.size(), static_cast<size_t>(std::max(size, 0))));
}

ShaderRegisterReference& ShaderRegisterReference::setValue1(double x) {
    const double v[] = {x};
    return write(v, 1);
}

ShaderRegisterReference& ShaderRegisterReference::setValue2(double x, double y) {
    const double v[] = {x, y};
    return write(v, 2);
}

ShaderRegisterReference& ShaderRegisterReference::setValue3(double x, double y, double z) {
    const double v[] = {x, y, z};
    return write(v, 3);
}

ShaderRegisterReference& ShaderRegisterReference::setValue4(double x, double y, double z, double w) {
    const double v[] = {x, y, z, w};
    return write(v, 4);
}

// The sixteen values fill four registers of four, so the store must reach at least that far from
// the constant's first component.
ShaderRegisterReference& ShaderRegisterReference::setMatrix(const M44& m) {
    const double rows[] = {m.M00, m.M01, m.M02, m.M03, m.M10, m.M11, m.M12, m.M13,
                           m.M20, m.M21, m.M22, m.M23, m.M30, m.M31, m.M32, m.M33};
    return write(rows, 16);
}

ShaderRegisterReference& ShaderRegisterReference::write(const double* values, size_t count) {
    if (owner == nullptr) {
        throw ShaderError("ShaderRegisterReference has no constant store to hold values");
    }
    // Register 3 at offset 2 starts at entry 3 * 4 + 2 = 14.
    const auto base = static_cast<size_t>(registerNumber) * 4 + static_cast<size_t>(offset);
    // A negative number or offset would wrap to a huge size_t, so the signs are tested before base
    // is used. The test precedes the copy, so a rejected write leaves the store untouched.
    if (registerNumber < 0 || offset < 0 || base + count > owner->values.size()) {
        throw ShaderError("ShaderRegisterReference values run past the end of their store");
    }
    std::copy_n(values, count, owner->values.begin() + static_cast<std::ptrdiff_t>(base));
    return *this;
}
