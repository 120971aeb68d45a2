#pragma once
// Translates a pair of decoded bytecode programs into GLSL ES 1.00 (usable on WebGL 1 as well).
// Registers become: attributes va0..7, constants `uniform vec4 vc[]` / `fc[]` (sized to what the
// program reads; 128 when a vertex program addresses its constants indirectly), temporaries
// vt0..7 / ft0..7 as locals, varyings v0..7, samplers fs0..7 as sampler2D or samplerCube; the
// vertex output becomes gl_Position with the depth remapped from 0..1 to GL's -1..1, and the
// fragment output gl_FragColor. Write masks and swizzles map one to one. Every register starts at
// zero, so the result never reads an undefined value; the semantics follow ShaderVM.

#include <cstdint>
#include <string>

#include "platform/gpu/ShaderBytecode.h"

namespace platform {

class GlslTranslator {
public:
    GlslTranslator(const ShaderBytecode& vertex, const ShaderBytecode& fragment);

    // With `renderToTexture` y is flipped, so that an image rendered into a texture shows upright
    // when drawn with v = 0 at its top edge (the caller flips the winding to match).
    const std::string& vertexShader(bool renderToTexture) const {
        return renderToTexture ? _vertexShaderFlipped : _vertexShader;
    }
    const std::string& fragmentShader() const { return _fragmentShader; }

    // Registers in the declared constant arrays (0 when the stage reads no constant).
    int32_t vertexConstantCount() const { return _vertexConstants; }
    int32_t fragmentConstantCount() const { return _fragmentConstants; }
    // Bit n set when the vertex program reads attribute va<n>.
    uint32_t attributeMask() const { return _attributes; }
    // Bit n set when varying v<n> is declared (written by the vertex or read by the fragment program).
    uint32_t varyingMask() const { return _varyings; }

private:
    std::string translateVertex(const ShaderBytecode& vertex, bool renderToTexture) const;
    std::string translateFragment(const ShaderBytecode& fragment) const;

    int32_t _vertexConstants = 0;
    int32_t _fragmentConstants = 0;
    uint32_t _attributes = 0;
    uint32_t _varyings = 0; // written by the vertex or read by the fragment program
    std::string _vertexShader;
    std::string _vertexShaderFlipped;
    std::string _fragmentShader;
};

} // namespace platform
