/*
 * Hands out constant registers and keeps their values in one flat array, packing short constants
 * together. Each factory method reserves space through _allocateRegister, then writes its numbers
 * through the returned reference, which points back at this store. The usage list and the value
 * array must grow together, since the reference checks its writes against the array's length.
 */
#include "orvik/shader/ShaderParameters.h"

#include <algorithm>

#include "orvik/math/M44.h"
#include "orvik/shader/ShaderAssembler.h"

namespace {
constexpr int32_t COMPONENTS = 4;

// A constant reads its own components into x onward; lanes beyond its size repeat them.
int32_t packedSwizzle(int32_t size, int32_t offset) {
    // Two components at offset 1 give lanes 1, 2, 1, 2, the swizzle y z y z. A matrix is capped at
    // four lanes and reads its first row as x y z w.
    const int32_t lanes = std::min(size, COMPONENTS);
    auto lane = [&](int32_t i) { return offset + i % lanes; };
    return ShaderAssembler::swizzle(lane(0), lane(1), lane(2), lane(3));
}
} // namespace

// shared_from_this in _allocateRegister needs an existing shared_ptr owner, which this route
// guarantees.
std::shared_ptr<ShaderParameters> ShaderParameters::create() {
    return std::shared_ptr<ShaderParameters>(new ShaderParameters());
}

ShaderRegisterReference ShaderParameters::float1(double x) { return _allocateRegister(1).setValue1(x); }

ShaderRegisterReference ShaderParameters::float2(double x, double y) {
    return _allocateRegister(2).setValue2(x, y);
}

ShaderRegisterReference ShaderParameters::float3(double x, double y, double z) {
    return _allocateRegister(3).setValue3(x, y, z);
}

ShaderRegisterReference ShaderParameters::float4(double x, double y, double z, double w) {
    return _allocateRegister(4).setValue4(x, y, z, w);
}

ShaderRegisterReference ShaderParameters::float16(const M44* m) {
    ShaderRegisterReference constant = _allocateRegister(16);
    if (m != nullptr) {
        constant.setMatrix(*m);
    }
    return constant;
}

ShaderRegisterReference ShaderParameters::_allocateRegister(int32_t size) {
    auto fits = std::find_if(_usage.begin(), _usage.end(),
                             [size](int32_t used) { return used + size <= COMPONENTS; });
    // Taken as an index before push_back, which may invalidate the iterator.
    const auto taken = static_cast<size_t>(fits - _usage.begin());
    if (fits == _usage.end()) {
        _usage.push_back(size);
    } else {
        *fits += size;
    }
    const auto registers = static_cast<size_t>(std::max(size / COMPONENTS, 1));
    if (size >= COMPONENTS) {
        // A matrix fills four entries, so later short constants cannot land in its rows.
        _usage.resize(std::max(_usage.size(), taken + registers));
        std::fill_n(_usage.begin() + static_cast<std::ptrdiff_t>(taken), registers, size);
    }
    // After a float1, a float2 raises the same register's usage to 3 and so starts at offset 3 - 2
    // = 1.
    const int32_t offset = _usage[taken] - size;
    values.resize(std::max(values.size(), (taken + registers) * COMPONENTS), 0.0);

    ShaderRegisterReference constant(ShaderAssembler::REG_CONSTANT, static_cast<int32_t>(taken),
                                     ShaderAssembler::MASK_XYZW, packedSwizzle(size, offset));
    constant.owner = shared_from_this();
    constant.size = size;
    constant.offset = offset;
    return constant;
}
