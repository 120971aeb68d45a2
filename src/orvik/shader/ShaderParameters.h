#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "orvik/shader/ShaderRegisterReference.h"

class M44;

// The constant store of one shader stage. Short constants share the free components of earlier
// registers; 4-component constants and matrices always take new registers at the end.
// The constants it hands out share its ownership, so a reference kept from an earlier compile
// still writes into a live store, only one that is no longer uploaded.
class ShaderParameters : public std::enable_shared_from_this<ShaderParameters> {
public:
    static std::shared_ptr<ShaderParameters> create();

    // Four values per register: register r in entries 4r to 4r + 3.
    std::vector<double> values;

    // `float` itself is a C++ keyword.
    ShaderRegisterReference float1(double x);
    ShaderRegisterReference float2(double x, double y);
    ShaderRegisterReference float3(double x, double y, double z);
    ShaderRegisterReference float4(double x, double y, double z, double w);
    // Four registers, set row by row from m, or zeros without one.
    ShaderRegisterReference float16(const M44* m = nullptr);

private:
    ShaderParameters() = default;

    // Components taken in each register; 16 in each of the four registers of a matrix.
    std::vector<int32_t> _usage;

    ShaderRegisterReference _allocateRegister(int32_t size);
};
