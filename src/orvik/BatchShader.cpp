/*
 * Writes a program that draws textured vertices with their own colour and, as an option, their own
 * colour offset. No matrix is applied, so positions must arrive already in clip space. The
 * register constants are shared by both programs, which keeps the varyings matched.
 */
#include "orvik/BatchShader.h"

#include "orvik/CTX.h"
#include "orvik/shader/ShaderAssembler.h"

namespace {

ShaderRegisterReference attribute(int32_t slot) {
    return ShaderRegisterReference(ShaderAssembler::REG_ATTRIBUTE, slot, 15);
}

const ShaderRegisterReference VAR_COLOR = ShaderRegisterReference::varying(0);
const ShaderRegisterReference VAR_UV = ShaderRegisterReference::varying(1, 15, 68);
const ShaderRegisterReference VAR_OFFSET = ShaderRegisterReference::varying(2);
const ShaderRegisterReference TMP0 = ShaderRegisterReference::temp(0);
const ShaderRegisterReference TMP1 = ShaderRegisterReference::temp(1);
const ShaderRegisterReference TMP1_W = ShaderRegisterReference::temp(1, 8, 255);
const ShaderRegisterReference TMP1_XYZ = ShaderRegisterReference::temp(1, 7);

} // namespace

BatchShader::BatchShader(Options options) : _options(options) {}

// Takes the program out of the context's batch while this object still exists, so the context must
// still be there.
BatchShader::~BatchShader() { ctx().batch().forgetProgram(*this); }

void BatchShader::compileFragmentProgram() {
    tex().ref(TMP1).ref(VAR_UV).sampler2d(0, _options.repeat, _options.mipmap, true);
    if (_options.unpremultiply) {
        div().ref(TMP1_XYZ).ref(TMP1).ref(TMP1_W);
    }
    if (!_options.offset) {
        mul().out().ref(VAR_COLOR).ref(TMP1);
        return;
    }
    mul().ref(TMP0).ref(VAR_COLOR).ref(TMP1);
    // Scales the offset by the texel's alpha alone, without the vertex colour's: alpha 0.5 turns
    // 0.4 into 0.2. It overwrites TMP1, so the multiply above must come first.
    mul().ref(TMP1).ref(TMP1_W).ref(VAR_OFFSET);
    add().out().ref(TMP0).ref(TMP1);
}

void BatchShader::compileVertexProgram() {
    mov().ref(VAR_COLOR).ref(attribute(COLOR_SLOT));
    mov().ref(VAR_UV).ref(attribute(UV_SLOT));
    if (_options.offset) {
        mov().ref(VAR_OFFSET).ref(attribute(OFFSET_SLOT));
    }
    mov().out().ref(attribute(POSITION_SLOT));
}
