#pragma once

#include <cstdint>

#include "orvik/resources/CTXShaderProgram.h"
#include "orvik/shader/ShaderRegisterReference.h"

// The program of the batch (CTXBatch): positions arrive already transformed, and each vertex
// brings its colour and offset, so the program holds no constants. The texture at sampler 0 is
// read with linear filtering; c = colour × texel, then c + texel.a × offset. A texture that
// stores premultiplied colour is divided back by its alpha first, only where it is asked for.
// Every term costs work in each pixel, so a program leaves out what its quads never need.
class BatchShader : public CTXShaderProgram {
public:
    // The attribute slots of the batch's vertices.
    static constexpr int32_t POSITION_SLOT = 0;
    static constexpr int32_t COLOR_SLOT = 1;
    static constexpr int32_t UV_SLOT = 2;
    static constexpr int32_t OFFSET_SLOT = 3;

    struct Options {
        // The texture repeats beyond its edges (or is clamped to them).
        bool repeat = false;
        // Its mip levels are sampled.
        bool mipmap = false;
        // It stores premultiplied colour.
        bool unpremultiply = false;
        // Without it the vertices' offsets are ignored.
        bool offset = true;
    };

    explicit BatchShader(Options options);
    ~BatchShader() override;

    bool isUsingRGBA() const override { return true; }
    bool isUsingUV() const override { return true; }
    bool isUsingParam1() const override { return true; }
    bool isUsingTexSampler(int32_t sampler) const override { return sampler == 0; }

protected:
    void compileFragmentProgram() override;
    void compileVertexProgram() override;

private:
    Options _options;
};
