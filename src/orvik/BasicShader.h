#pragma once

#include <cstdint>
#include <optional>

#include "orvik/math/M44.h"
#include "orvik/math/V3.h"
#include "orvik/resources/CTXShaderProgram.h"
#include "orvik/shader/ShaderRegisterReference.h"

class CTXMesh;

// The engine's general-purpose program: positions through one matrix; the vertex colour (or
// white), lit by one directional light when the sample mesh has normals, times a texture at
// sampler 0 when it has texture coordinates; then c × tint + c.a × offset, with an optional alpha
// test. The program is written from the sample mesh's layout and the options at the first bind;
// any mesh drawn with it must have the sample mesh's attribute slots for what it reads. The
// sample mesh must live as long as the shader.
class BasicShader : public CTXShaderProgram {
public:
    // alphatest above 0 discards pixels whose final alpha is below it.
    explicit BasicShader(const CTXMesh& sampleMesh, bool blendLinearly = false, bool repeat = false,
                         bool premul = false, bool mipmap = false, int32_t miplod = 0,
                         bool compressed = false, double alphatest = -1);

    // The setters store the value and, once compiled, write its constant; it reaches the GPU at
    // the next bind.
    void setColorTint(double r, double g, double b, double a);
    void setColorOffset(double r, double g, double b, double a);
    // Stored normalised; a zero vector stays zero.
    void setLightDir(double x, double y, double z);
    BasicShader& setAmbientLight(double r, double g, double b);
    BasicShader& setLightColor(double r, double g, double b);

    // The shader's own matrix object; callers may compute into it and set it back.
    M44& matrix() { return _matrix; }
    void setMatrix(const M44& m);
    // Only once compiled; a recompile starts the rotation again from matrix().
    void setRotMatrix(const M44& m);

    bool isUsingRGBA() const override;
    bool isUsingNormal() const override;
    bool isUsingUV() const override;
    bool isUsingTexSampler(int32_t sampler) const override;

protected:
    void compileFragmentProgram() override;
    void compileVertexProgram() override;
    // m without translation, rows normalised, negated.
    M44& _makeRotateMatrix(const M44& m);

private:
    const CTXMesh& _sampleMesh;
    bool _blendLinearly;
    bool _repeat;
    bool _premul;
    bool _mipmap;
    int32_t _lod;
    bool _compressed;
    double _alphaTest;
    double _colorRed = 1, _colorGreen = 1, _colorBlue = 1, _colorAlpha = 1;
    double _colorRedOffset = 0, _colorGreenOffset = 0, _colorBlueOffset = 0, _colorAlphaOffset = 0;
    V3 _lightDir = V3(-0.3, 0.5, -0.5).nor();
    V3 _ambientLightValue{0, 0, 0};
    V3 _lightColorRGB{1, 1, 1};
    M44 _matrix;
    M44 _matrix2;

    std::optional<ShaderRegisterReference> _transformMatrix, _rotateMatrix;
    std::optional<ShaderRegisterReference> _colorTint, _colorOffset;
    std::optional<ShaderRegisterReference> _lightDirRef, _ambientLight, _lightColor;

    const ShaderRegisterReference _varRgba = ShaderRegisterReference::varying(0);
    const ShaderRegisterReference _varUV = ShaderRegisterReference::varying(1, 15, 68);
    const ShaderRegisterReference _tmp0 = ShaderRegisterReference::temp(0);
    const ShaderRegisterReference _tmp1 = ShaderRegisterReference::temp(1);
    const ShaderRegisterReference _tmp0w = ShaderRegisterReference::temp(0, 8, 255);
    const ShaderRegisterReference _tmp1w = ShaderRegisterReference::temp(1, 8, 255);
    const ShaderRegisterReference _tmp0xyz = ShaderRegisterReference::temp(0, 7);
    const ShaderRegisterReference _tmp1xyz = ShaderRegisterReference::temp(1, 7);

    bool hasAlphaTest() const { return _alphaTest > 0; }
};
