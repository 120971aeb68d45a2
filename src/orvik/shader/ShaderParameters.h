#pragma once

#include <cstdint>
#include <vector>

#include "orvik/shader/ShaderRegisterReference.h"

class M44;

// The constant store of one shader stage. Short constants share the free components of earlier
// registers; 4-component constants and matrices always take new registers at the end.
class ShaderParameters {
public:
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
    // Components taken in each register; 16 in each of the four registers of a matrix.
    std::vector<int32_t> _usage;

    ShaderRegisterReference _allocateRegister(int32_t size);
};
