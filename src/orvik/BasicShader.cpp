/*
 * Writes a vertex and a fragment program instruction by instruction, leaving out steps that the
 * sample mesh or the options do not call for. Compiling creates the constant registers from the
 * stored values. Until then the optionals are empty and the colour and light setters just store;
 * afterwards they also write the constant. The programs meet in two varyings, and both use the
 * same isUsingUV test, so the texture coordinates are written whenever they are read.
 */
#include "orvik/BasicShader.h"

#include "orvik/resources/CTXMesh.h"

BasicShader::BasicShader(const CTXMesh& sampleMesh, bool blendLinearly, bool repeat, bool premul, bool mipmap,
                         int32_t miplod, bool compressed, double alphatest)
    : _sampleMesh(sampleMesh), _blendLinearly(blendLinearly), _repeat(repeat), _premul(premul),
      _mipmap(mipmap), _lod(miplod), _compressed(compressed), _alphaTest(alphatest) {}

void BasicShader::compileFragmentProgram() {
    _colorTint = float4(_colorRed, _colorGreen, _colorBlue, _colorAlpha);
    _colorOffset = float4(_colorRedOffset, _colorGreenOffset, _colorBlueOffset, _colorAlphaOffset);
    mov().ref(_tmp0).ref(_varRgba);
    if (isUsingUV()) {
        tex().ref(_tmp1).ref(_varUV).sampler2d(0, _repeat, _mipmap, _blendLinearly, _lod, _compressed);
        if (_premul) {
            // Turns premultiplied colour back into straight colour: red 0.3 at alpha 0.5 becomes
            // 0.6. Alpha itself is kept.
            div().ref(_tmp1xyz).ref(_tmp1).ref(_tmp1w);
        }
        mul().ref(_tmp0).ref(_tmp0).ref(_tmp1);
    }
    // Must come before the tint, as it needs the untinted alpha. The texel in _tmp1 is used up by
    // now, so the register is free. With alpha 0.5, an offset of 0.4 adds 0.2.
    mul().ref(_tmp1).ref(_tmp0w).ref(*_colorOffset);
    mul().ref(_tmp0).ref(_tmp0).ref(*_colorTint);
    if (hasAlphaTest()) {
        const ShaderRegisterReference threshold = float1(_alphaTest);
        // The sum goes to a temporary first because the test needs its alpha. kil drops the pixel
        // when its operand is negative: at threshold 0.5, alpha 0.4 gives -0.1 and is dropped,
        // while exactly 0.5 is kept.
        add().ref(_tmp0).ref(_tmp0).ref(_tmp1);
        sub().ref(_tmp1w).ref(_tmp0w).ref(threshold);
        kil().ref(_tmp1w);
        mov().out().ref(_tmp0);
    } else {
        add().out().ref(_tmp0).ref(_tmp1);
    }
}

void BasicShader::compileVertexProgram() {
    _rotateMatrix = float16(&_matrix);
    _transformMatrix = float16(&_matrix);
    // Made only for a mesh without vertex colours, the one case in which *white is read below.
    const std::optional<ShaderRegisterReference> white =
        isUsingRGBA() ? std::nullopt : std::optional(float4(1, 1, 1, 1));
    mov().ref(_tmp1).ref(isUsingRGBA() ? *_sampleMesh.rgbaRef() : *white);
    if (isUsingNormal()) {
        const ShaderRegisterReference& normal = *_sampleMesh.normalRef();
        _lightDirRef = float3(_lightDir.x, _lightDir.y, _lightDir.z);
        _ambientLight = float3(_ambientLightValue.x, _ambientLightValue.y, _ambientLightValue.z);
        _lightColor = float3(_lightColorRGB.x, _lightColorRGB.y, _lightColorRGB.z);
        const ShaderRegisterReference one = float1(1);
        // Fills the whole register, w included, since m33 writes only xyz and nrm then reads
        // _tmp0.
        mov().ref(_tmp0).ref(normal);
        m33().ref(_tmp0xyz).ref(normal).ref(*_rotateMatrix);
        nrm().ref(_tmp0xyz).ref(_tmp0);
        dp3().ref(_tmp0).ref(_tmp0).ref(*_lightDirRef);
        // A surface turned away has a negative dot product; clamped to 0, it keeps the ambient
        // light alone. A dot of 0.5 with light 1 and ambient 0.2 gives 0.7.
        sat().ref(_tmp0).ref(_tmp0);
        mul().ref(_tmp0).ref(_tmp0).ref(*_lightColor);
        add().ref(_tmp0).ref(_tmp0).ref(*_ambientLight);
        // Without this the light would also scale the vertex alpha.
        mov().ref(_tmp0w).ref(one);
        mul().ref(_varRgba).ref(_tmp1).ref(_tmp0);
    } else {
        // Empties the light registers, so that the light setters only store and do not write to
        // constants this program lacks.
        _lightDirRef.reset();
        _ambientLight.reset();
        _lightColor.reset();
        mov().ref(_varRgba).ref(_tmp1);
    }
    if (isUsingUV()) {
        mov().ref(_varUV).ref(*_sampleMesh.uvRef());
    }
    m44().out().ref(*_sampleMesh.xyzRef()).ref(*_transformMatrix);
}

void BasicShader::setColorTint(double r, double g, double b, double a) {
    _colorRed = r, _colorGreen = g, _colorBlue = b, _colorAlpha = a;
    if (_colorTint) {
        _colorTint->setValue4(r, g, b, a);
    }
}

void BasicShader::setColorOffset(double r, double g, double b, double a) {
    _colorRedOffset = r, _colorGreenOffset = g, _colorBlueOffset = b, _colorAlphaOffset = a;
    if (_colorOffset) {
        _colorOffset->setValue4(r, g, b, a);
    }
}

void BasicShader::setLightDir(double x, double y, double z) {
    // Normalised before it is stored or written, so the dot product depends on the angle and not
    // on the length given.
    _lightDir.setXYZ(x, y, z).nor();
    if (_lightDirRef) {
        _lightDirRef->setValue3(_lightDir.x, _lightDir.y, _lightDir.z);
    }
}

BasicShader& BasicShader::setAmbientLight(double r, double g, double b) {
    _ambientLightValue.setXYZ(r, g, b);
    if (_ambientLight) {
        _ambientLight->setValue3(r, g, b);
    }
    return *this;
}

BasicShader& BasicShader::setLightColor(double r, double g, double b) {
    _lightColorRGB.setXYZ(r, g, b);
    if (_lightColor) {
        _lightColor->setValue3(r, g, b);
    }
    return *this;
}

void BasicShader::setMatrix(const M44& m) {
    if (_transformMatrix) {
        _transformMatrix->setMatrix(m);
    }
    // m may be matrix() itself, which already holds the value; then only the constant needs
    // writing.
    if (&m != &_matrix) {
        _matrix.copy(m);
    }
}

void BasicShader::setRotMatrix(const M44& m) {
    if (_rotateMatrix) {
        _rotateMatrix->setMatrix(m);
    }
}

M44& BasicShader::_makeRotateMatrix(const M44& m) {
    // The result lives in _matrix2 and is overwritten by the next call. Used as the rotation, its
    // negation flips the dot product, so normals opposed to _lightDir are the lit ones.
    return _matrix2.copy(m).setTranslation(0, 0, 0).normM33().scale(-1, -1, -1);
}

bool BasicShader::isUsingRGBA() const { return _sampleMesh.rgbaRef() != nullptr; }

bool BasicShader::isUsingNormal() const { return _sampleMesh.normalRef() != nullptr; }

bool BasicShader::isUsingUV() const { return _sampleMesh.uvRef() != nullptr; }

bool BasicShader::isUsingTexSampler(int32_t sampler) const { return sampler == 0; }
