/*
 * Turns the stage code a subclass writes in its two compile hooks into a GPU program and puts it
 * into use with its constants. bind() drives this: it compiles through load() when no program
 * exists for the present context, selects the program, uploads the constants and records itself as
 * current shader. While load() runs, compileStage() points _currentAssembler and _currentParam at
 * one stage at a time, and the fluent calls write through them. Outside the hooks both are null
 * and such calls throw.
 */
#include "orvik/resources/CTXShaderProgram.h"

#include "orvik/CTX.h"
#include "orvik/shader/ShaderError.h"
#include "platform/gpu/Gpu.h"
#include "platform/gpu/GpuProgram.h"

CTXShaderProgram::~CTXShaderProgram() {
    releaseProgram();
    // CTX would otherwise keep pointing at a destroyed object. When another shader is current, its
    // entry is left alone.
    if (ctx().getCurrentShader() == this) {
        ctx().setCurrentShader(nullptr);
    }
}

void CTXShaderProgram::bind() {
    platform::Gpu& gpu = requireGpuContext();
    // What the batch holds is drawn before another program takes over.
    ctx().batch().flush();
    // A program of a replaced context cannot be bound on the new one: compile again.
    if (_program == nullptr || _programGpu != &gpu) {
        load();
    }
    gpu.setProgram(_program);
    updateConstants();
    // Set last, so a compile that throws in load() leaves CTX's record of the current shader as it
    // was.
    ctx().setCurrentShader(this);
}

// Can also be called between binds to send changed values. Before the first load() the stores do
// not exist and nothing is sent; the same holds while there is no GPU context.
void CTXShaderProgram::updateConstants() {
    platform::Gpu* gpu = gpuContext();
    if (gpu == nullptr || !_fragParam || !_vertParam) {
        return;
    }
    gpu->setProgramConstantsFromVector(platform::ProgramType::Fragment, 0, _fragParam->values);
    gpu->setProgramConstantsFromVector(platform::ProgramType::Vertex, 0, _vertParam->values);
}

void CTXShaderProgram::dispose() {
    CTXManaged::dispose();
    releaseProgram();
}

bool CTXShaderProgram::isUsingTexSampler(int32_t) const { return false; }
bool CTXShaderProgram::isUsingNormal() const { return false; }
bool CTXShaderProgram::isUsingParam1() const { return false; }
bool CTXShaderProgram::isUsingRGBA() const { return false; }
bool CTXShaderProgram::isUsingUV() const { return false; }

// Runs the fragment hook, then the vertex hook, each into its own assembler and a fresh constant
// store. New stores keep constants from piling up when the hooks run again for a new context.
void CTXShaderProgram::load() {
    releaseProgram();
    platform::Gpu& gpu = requireGpuContext();
    _fragParam = ShaderParameters::create();
    _vertParam = ShaderParameters::create();
    ShaderAssembler fragmentCode(true, _fragParam.get());
    ShaderAssembler vertexCode(false, _vertParam.get());
    compileStage(fragmentCode, *_fragParam, &CTXShaderProgram::compileFragmentProgram);
    compileStage(vertexCode, *_vertParam, &CTXShaderProgram::compileVertexProgram);
    // flush() checks the last instruction of a stage, so an incomplete one throws here, before a
    // GPU program exists that would need disposing. The references point into the two assemblers,
    // which live until load() returns and so outlast the upload.
    const std::vector<uint8_t>& vertexBytecode = vertexCode.flush();
    const std::vector<uint8_t>& fragmentBytecode = fragmentCode.flush();

    // Only a program that took both stages is kept, so a failed compile is retried at the
    // next bind instead of binding an empty program.
    platform::GpuProgram& program = gpu.createProgram();
    try {
        program.upload(vertexBytecode, fragmentBytecode);
    } catch (...) {
        program.dispose();
        throw;
    }
    _program = &program;
    _programGpu = &gpu;
}

void CTXShaderProgram::unload() { releaseProgram(); }

void CTXShaderProgram::compileFragmentProgram() {}

void CTXShaderProgram::compileVertexProgram() {}

// Points the fluent front at one stage and runs its hook. The hooks are virtual, so the call
// through the member pointer reaches the subclass's override although load() names the base class
// functions.
void CTXShaderProgram::compileStage(ShaderAssembler& code, ShaderParameters& store,
                                    void (CTXShaderProgram::*hook)()) {
    // Outside the hooks the front has no stage to write to, even when a hook throws.
    struct StageScope {
        CTXShaderProgram& program;
        ~StageScope() {
            program._currentAssembler = nullptr;
            program._currentParam = nullptr;
        }
    } scope{*this};
    _currentAssembler = &code;
    _currentParam = &store;
    (this->*hook)();
}

// Can be called repeatedly, since the pointers are null afterwards. Without a present context
// gpuContext() is null and differs from _programGpu, so the program is forgotten but not disposed.
void CTXShaderProgram::releaseProgram() {
    // A program of a replaced context is left to that context, which frees it when it goes.
    if (_program != nullptr && _programGpu == gpuContext()) {
        _program->dispose();
    }
    _program = nullptr;
    _programGpu = nullptr;
}

ShaderAssembler& CTXShaderProgram::assembler() {
    if (_currentAssembler == nullptr) {
        throw ShaderError("Shader instructions are written only inside the compile hooks");
    }
    return *_currentAssembler;
}

ShaderParameters& CTXShaderProgram::param() {
    if (_currentParam == nullptr) {
        throw ShaderError("Shader constants are allocated only inside the compile hooks");
    }
    return *_currentParam;
}

// Returns the program instead of the assembler, so a chain stays on this class. A wrong number of
// operands is noticed when the next opcode opens or load() flushes the stage, not at the call that
// caused it.
CTXShaderProgram& CTXShaderProgram::forward(ShaderAssembler& (ShaderAssembler::*operation)()) {
    (assembler().*operation)();
    return *this;
}

CTXShaderProgram& CTXShaderProgram::abs() { return forward(&ShaderAssembler::abs); }
CTXShaderProgram& CTXShaderProgram::add() { return forward(&ShaderAssembler::add); }
CTXShaderProgram& CTXShaderProgram::cos() { return forward(&ShaderAssembler::cos); }
CTXShaderProgram& CTXShaderProgram::crs() { return forward(&ShaderAssembler::crs); }
CTXShaderProgram& CTXShaderProgram::div() { return forward(&ShaderAssembler::div); }
CTXShaderProgram& CTXShaderProgram::dp3() { return forward(&ShaderAssembler::dp3); }
CTXShaderProgram& CTXShaderProgram::dp4() { return forward(&ShaderAssembler::dp4); }
CTXShaderProgram& CTXShaderProgram::exp() { return forward(&ShaderAssembler::exp); }
CTXShaderProgram& CTXShaderProgram::frc() { return forward(&ShaderAssembler::frc); }
CTXShaderProgram& CTXShaderProgram::kil() { return forward(&ShaderAssembler::kil); }
CTXShaderProgram& CTXShaderProgram::log() { return forward(&ShaderAssembler::log); }
CTXShaderProgram& CTXShaderProgram::m33() { return forward(&ShaderAssembler::m33); }
CTXShaderProgram& CTXShaderProgram::m34() { return forward(&ShaderAssembler::m34); }
CTXShaderProgram& CTXShaderProgram::m44() { return forward(&ShaderAssembler::m44); }
CTXShaderProgram& CTXShaderProgram::max() { return forward(&ShaderAssembler::max); }
CTXShaderProgram& CTXShaderProgram::min() { return forward(&ShaderAssembler::min); }
CTXShaderProgram& CTXShaderProgram::mov() { return forward(&ShaderAssembler::mov); }
CTXShaderProgram& CTXShaderProgram::mul() { return forward(&ShaderAssembler::mul); }
CTXShaderProgram& CTXShaderProgram::neg() { return forward(&ShaderAssembler::neg); }
CTXShaderProgram& CTXShaderProgram::nrm() { return forward(&ShaderAssembler::nrm); }
CTXShaderProgram& CTXShaderProgram::pow() { return forward(&ShaderAssembler::pow); }
CTXShaderProgram& CTXShaderProgram::rcp() { return forward(&ShaderAssembler::rcp); }
CTXShaderProgram& CTXShaderProgram::rsq() { return forward(&ShaderAssembler::rsq); }
CTXShaderProgram& CTXShaderProgram::sat() { return forward(&ShaderAssembler::sat); }
CTXShaderProgram& CTXShaderProgram::seq() { return forward(&ShaderAssembler::seq); }
CTXShaderProgram& CTXShaderProgram::sge() { return forward(&ShaderAssembler::sge); }
CTXShaderProgram& CTXShaderProgram::sin() { return forward(&ShaderAssembler::sin); }
CTXShaderProgram& CTXShaderProgram::slt() { return forward(&ShaderAssembler::slt); }
CTXShaderProgram& CTXShaderProgram::sne() { return forward(&ShaderAssembler::sne); }
CTXShaderProgram& CTXShaderProgram::sqt() { return forward(&ShaderAssembler::sqt); }
CTXShaderProgram& CTXShaderProgram::sub() { return forward(&ShaderAssembler::sub); }
CTXShaderProgram& CTXShaderProgram::tex() { return forward(&ShaderAssembler::tex); }
// Not an opcode like the calls above: it fills the destination of the instruction just opened, as
// in mov().out().ref(color).
CTXShaderProgram& CTXShaderProgram::out() { return forward(&ShaderAssembler::out); }

// As the first operand of an opcode that needs a destination, the reference becomes that
// destination and swizzleOverride is ignored. Otherwise it is a source, and -1 keeps the
// reference's own swizzle.
CTXShaderProgram& CTXShaderProgram::ref(const ShaderRegisterReference& ref, int32_t swizzleOverride) {
    assembler().ref(ref, swizzleOverride);
    return *this;
}

CTXShaderProgram& CTXShaderProgram::sampler(int32_t dimension, int32_t wrap, int32_t mip, int32_t filter,
                                            int32_t samplerRegister, int32_t lod) {
    // The compressed flag is fixed to false here; sampler2d() is the call that passes it on.
    assembler().sampler(dimension, wrap, mip, filter, samplerRegister, lod, false);
    return *this;
}

CTXShaderProgram& CTXShaderProgram::sampler2d(int32_t samplerIndex, bool repeat, bool mipmap, bool linear,
                                              int32_t lod, bool compressed) {
    assembler().sampler2d(samplerIndex, repeat, mipmap, linear, lod, compressed);
    return *this;
}

CTXShaderProgram& CTXShaderProgram::indirectSource(int32_t indexRegisterComponent, int32_t indexRegisterType,
                                                   int32_t indirectOffset, int32_t registerNumber,
                                                   int32_t swizzle) {
    assembler().indirectSource(indexRegisterComponent, indexRegisterType, indirectOffset, registerNumber,
                               swizzle);
    return *this;
}

// Needs no stage, so it works outside the hooks too.
int32_t CTXShaderProgram::swizzle(int32_t a, int32_t b, int32_t c, int32_t d) {
    return ShaderAssembler::swizzle(a, b, c, d);
}

// The constant goes into the store of the stage whose hook is running, so the reference belongs in
// that stage's instructions.
ShaderRegisterReference CTXShaderProgram::float1(double x) { return param().float1(x); }

ShaderRegisterReference CTXShaderProgram::float2(double x, double y) { return param().float2(x, y); }

ShaderRegisterReference CTXShaderProgram::float3(double x, double y, double z) {
    return param().float3(x, y, z);
}

ShaderRegisterReference CTXShaderProgram::float4(double x, double y, double z, double w) {
    return param().float4(x, y, z, w);
}

ShaderRegisterReference CTXShaderProgram::float16(const M44* m) { return param().float16(m); }
