#pragma once

#include <cstdint>
#include <memory>

#include "orvik/resources/CTXManaged.h"
#include "orvik/shader/ShaderAssembler.h"
#include "orvik/shader/ShaderParameters.h"
#include "orvik/shader/ShaderRegisterReference.h"

class M44;

namespace platform {
class Gpu;
class GpuProgram;
} // namespace platform

// Base of the engine's GPU programs. A subclass writes its two stages in the compile hooks
// through the fluent front (opcode, destination, sources as one statement); the program
// compiles at its first bind and uploads both constant stores at every bind.
class CTXShaderProgram : public CTXManaged {
public:
    ~CTXShaderProgram() override;

    // Compiles if needed, makes the program current, uploads the constants and becomes CTX's
    // current shader. Assembler errors surface here, at the first bind.
    void bind() override;
    void updateConstants();
    void dispose() override;

    virtual bool isUsingTexSampler(int32_t sampler) const;
    virtual bool isUsingNormal() const;
    virtual bool isUsingParam1() const;
    virtual bool isUsingRGBA() const;
    virtual bool isUsingUV() const;

    CTXShaderProgram& indirectSource(int32_t indexRegisterComponent, int32_t indexRegisterType,
                                     int32_t indirectOffset, int32_t registerNumber = 0,
                                     int32_t swizzle = 228);

    // The fluent front for the compile hooks; it writes to the stage being compiled and fails
    // with a ShaderError anywhere else. Public because each call returns the base class, whose
    // protected members a subclass could not reach through it to continue the chain.
    CTXShaderProgram& abs();
    CTXShaderProgram& add();
    CTXShaderProgram& cos();
    CTXShaderProgram& crs();
    CTXShaderProgram& div();
    CTXShaderProgram& dp3();
    CTXShaderProgram& dp4();
    CTXShaderProgram& exp();
    CTXShaderProgram& frc();
    CTXShaderProgram& kil();
    CTXShaderProgram& log();
    CTXShaderProgram& m33();
    CTXShaderProgram& m34();
    CTXShaderProgram& m44();
    CTXShaderProgram& max();
    CTXShaderProgram& min();
    CTXShaderProgram& mov();
    CTXShaderProgram& mul();
    CTXShaderProgram& neg();
    CTXShaderProgram& nrm();
    CTXShaderProgram& pow();
    CTXShaderProgram& rcp();
    CTXShaderProgram& rsq();
    CTXShaderProgram& sat();
    CTXShaderProgram& seq();
    CTXShaderProgram& sge();
    CTXShaderProgram& sin();
    CTXShaderProgram& slt();
    CTXShaderProgram& sne();
    CTXShaderProgram& sqt();
    CTXShaderProgram& sub();
    CTXShaderProgram& tex();
    CTXShaderProgram& out();
    CTXShaderProgram& ref(const ShaderRegisterReference& ref, int32_t swizzleOverride = -1);
    CTXShaderProgram& sampler(int32_t dimension, int32_t wrap, int32_t mip, int32_t filter,
                              int32_t samplerRegister, int32_t lod = 0);
    CTXShaderProgram& sampler2d(int32_t samplerIndex, bool repeat, bool mipmap, bool linear, int32_t lod = 0,
                                bool compressed = false);

protected:
    static constexpr int32_t MASK_X = ShaderAssembler::MASK_X;
    static constexpr int32_t MASK_Y = ShaderAssembler::MASK_Y;
    static constexpr int32_t MASK_Z = ShaderAssembler::MASK_Z;
    static constexpr int32_t MASK_W = ShaderAssembler::MASK_W;
    static constexpr int32_t MASK_XY = ShaderAssembler::MASK_XY;
    static constexpr int32_t MASK_XYZ = ShaderAssembler::MASK_XYZ;
    static constexpr int32_t MASK_XYZW = ShaderAssembler::MASK_XYZW;
    static constexpr int32_t MASK_YZW = ShaderAssembler::MASK_YZW;
    static constexpr int32_t MASK_ZW = ShaderAssembler::MASK_ZW;
    static constexpr int32_t MASK_XZ = ShaderAssembler::MASK_XZ;
    static constexpr int32_t MASK_YW = ShaderAssembler::MASK_YW;
    static constexpr int32_t COMPONENT_XXXX = ShaderAssembler::COMPONENT_XXXX;
    static constexpr int32_t COMPONENT_YYYY = ShaderAssembler::COMPONENT_YYYY;
    static constexpr int32_t COMPONENT_ZZZZ = ShaderAssembler::COMPONENT_ZZZZ;
    static constexpr int32_t COMPONENT_WWWW = ShaderAssembler::COMPONENT_WWWW;
    static constexpr int32_t COMPONENT_XYZW = ShaderAssembler::COMPONENT_XYZW;
    static constexpr int32_t COMPONENT_WZYX = ShaderAssembler::COMPONENT_WZYX;

    std::shared_ptr<ShaderParameters> _fragParam;
    std::shared_ptr<ShaderParameters> _vertParam;

    void load() override;
    void unload() override;

    // Both empty here; the fragment stage is written first.
    virtual void compileFragmentProgram();
    virtual void compileVertexProgram();

    // Constants of the stage being compiled; `float` itself is a C++ keyword.
    ShaderRegisterReference float1(double x);
    ShaderRegisterReference float2(double x, double y);
    ShaderRegisterReference float3(double x, double y, double z);
    ShaderRegisterReference float4(double x, double y, double z, double w);
    ShaderRegisterReference float16(const M44* m = nullptr);
    static int32_t swizzle(int32_t a, int32_t b, int32_t c, int32_t d);

private:
    ShaderAssembler* _currentAssembler = nullptr;
    ShaderParameters* _currentParam = nullptr;
    platform::GpuProgram* _program = nullptr;
    // The context that made _program; a program is only touched while that context is CTX's.
    platform::Gpu* _programGpu = nullptr;

    ShaderAssembler& assembler();
    ShaderParameters& param();
    CTXShaderProgram& forward(ShaderAssembler& (ShaderAssembler::*operation)());
    void compileStage(ShaderAssembler& code, ShaderParameters& store, void (CTXShaderProgram::*hook)());
    void releaseProgram();
};
