#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

class M44;
class ShaderParameters;

// Names one register of a shader stage: the write mask applies when it is a destination, the
// swizzle when it is a source. An allocated constant also knows where its values lie in its
// owner's store, so a shader changes the constant by writing through the reference.
class ShaderRegisterReference {
public:
    int32_t registerType;
    int32_t registerNumber;
    int32_t writeMask;
    int32_t swizzle;
    std::shared_ptr<ShaderParameters> owner;
    int32_t size = 4;
    int32_t offset = 0;

    explicit ShaderRegisterReference(int32_t registerType, int32_t registerNumber = 0, int32_t writeMask = 15,
                                     int32_t swizzle = 228);
    // A copy names the same register and constant; it builds its own views.
    ShaderRegisterReference(const ShaderRegisterReference& other);
    ShaderRegisterReference& operator=(const ShaderRegisterReference& other);
    ~ShaderRegisterReference();

    static ShaderRegisterReference attribute(int32_t registerNumber = 0, int32_t swizzle = 228);
    static ShaderRegisterReference temp(int32_t registerNumber = 0, int32_t mask = 15, int32_t swizzle = 228);
    static ShaderRegisterReference varying(double registerNumber, int32_t writeMask = 15,
                                           int32_t swizzle = 228);

    // Component views: made on first use, the same object from then on.
    const ShaderRegisterReference& x() const;
    const ShaderRegisterReference& y() const;
    const ShaderRegisterReference& z() const;
    const ShaderRegisterReference& w() const;
    const ShaderRegisterReference& xy() const;
    const ShaderRegisterReference& xz() const;
    const ShaderRegisterReference& yz() const;
    const ShaderRegisterReference& yw() const;
    const ShaderRegisterReference& zw() const;
    const ShaderRegisterReference& xyz() const;
    const ShaderRegisterReference& xyzw() const;
    const ShaderRegisterReference& zwxy() const;

    // Value setters of an allocated constant. Writes start at the constant's first component and
    // may run on into the following registers of the store, never past its end.
    ShaderRegisterReference& setValue(std::initializer_list<double> values);
    ShaderRegisterReference& setValue1(double x);
    ShaderRegisterReference& setValue2(double x, double y);
    ShaderRegisterReference& setValue3(double x, double y, double z);
    ShaderRegisterReference& setValue4(double x, double y, double z, double w);
    // Row r of m goes to register registerNumber + r, so m44 yields m times a column vector.
    ShaderRegisterReference& setMatrix(const M44& m);

private:
    enum View { X, Y, Z, W, XY, XZ, YZ, YW, ZW, XYZ, XYZW, ZWXY, VIEW_COUNT };
    mutable std::array<std::unique_ptr<ShaderRegisterReference>, VIEW_COUNT> _views;

    const ShaderRegisterReference& view(View view) const;
    ShaderRegisterReference& write(const double* values, size_t count);
};
