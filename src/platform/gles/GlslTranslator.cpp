/*
 * Turns two bytecode programs into GLSL text. The constructor first scans both for the registers
 * they touch, because the declarations of one stage depend on the other: varyings are the union of
 * both. Then it builds the vertex shader twice, plain and with y flipped, and the fragment shader
 * once. Each translate function writes declarations and zero initialisers, lets a StageWriter add
 * one line per instruction with an effect, and closes with the copy to the GL output. Lanes are
 * passed around as four-bit masks, and every expression is built exactly as wide as the lanes its
 * instruction writes.
 */
#include "platform/gles/GlslTranslator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <sstream>

namespace platform {

namespace {

// Lane masks: bit 0 is x, bit 1 is y, bit 2 is z and bit 3 is w.
constexpr uint32_t XY = 3, XYZ = 7, XYZW = 15;
constexpr const char* COMPONENTS = "xyzw";

// Registers a stage touches: one bit per register number, by register type.
struct Usage {
    // Indexed by RegisterType. The slot for constants stays zero, since use() keeps a count for
    // them instead: there can be more than the 32 a mask holds.
    std::array<uint32_t, 6> registers{};
    int32_t constantCount = 0;
    bool indirect = false;

    void use(RegisterType type, int32_t first, int32_t count) {
        if (type == RegisterType::Constant) {
            // The count is the highest register plus one, because the shader declares an array
            // from 0. Four rows from constant 4 give 4 + 4 = 8, even if constants 0 to 3 are not
            // read.
            constantCount = std::max(constantCount, first + count);
            return;
        }
        for (int32_t n = first; n < first + count; ++n) registers[static_cast<size_t>(type)] |= 1u << n;
    }
    uint32_t of(RegisterType type) const { return registers[static_cast<size_t>(type)]; }
};

// Collects the registers of one program, destinations and sources alike, so a temporary that is
// only written is declared too.
Usage scan(const ShaderBytecode& program) {
    Usage usage;
    for (const ShaderInstruction& instruction : program.instructions()) {
        const OpcodeInfo& info = *instruction.info;
        if (info.destinations == 1)
            usage.use(instruction.destination.type, instruction.destination.number, 1);
        // A texture instruction keeps its sampler in a token of its own, so only its coordinate
        // counts as a source register.
        const int32_t sources = info.opcode == Opcode::Tex ? 1 : info.sources;
        for (int32_t i = 0; i < sources; ++i) {
            const SourceToken& source = instruction.sources[static_cast<size_t>(i)];
            // The second source of a matrix instruction names the first of several consecutive
            // registers, one per row.
            const int32_t rows = i == 1 ? info.matrixRows : 1;
            if (!source.indirect) {
                usage.use(source.type, source.number, rows);
                continue;
            }
            // For an indirect source, `number` is the register that holds the index. The constant
            // it selects is known only at run time, so the whole constant bank counts as read and
            // the array gets its full size.
            usage.indirect = true;
            usage.use(source.indexType, source.number, 1);
            usage.use(RegisterType::Constant, 0,
                      ShaderBytecode::registerCount(program.stage(), RegisterType::Constant));
        }
    }
    return usage;
}

// GLSL ES 1.00 does not convert int to float implicitly, so a whole number needs a decimal point:
// 3 becomes "3.0", while "0.5" and "1e-07" stay as they are. Nine significant digits are enough to
// bring any float back exactly.
std::string literal(double value) {
    std::ostringstream out;
    out.precision(9);
    out << value;
    std::string text = out.str();
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// Mask 5 (x and z) gives ".xz".
std::string lanesSuffix(uint32_t lanes) {
    std::string suffix = ".";
    for (int32_t c = 0; c < 4; ++c) {
        if (lanes & (1u << c)) suffix += COMPONENTS[c];
    }
    return suffix;
}

std::string vectorType(int32_t size) { return size == 1 ? "float" : "vec" + std::to_string(size); }

// Writes the statements of one stage.
class StageWriter {
public:
    explicit StageWriter(const ShaderBytecode& program)
        : _vertex(program.stage() == ShaderStage::Vertex), _program(program) {}

    std::string statements() const {
        std::string text;
        for (const ShaderInstruction& instruction : _program.instructions()) text += statement(instruction);
        return text;
    }

private:
    // A stage has a single output, so its number is dropped. Constants are elements of one array,
    // which is what lets operand() index them at run time.
    std::string registerName(RegisterType type, int32_t number) const {
        const std::string n = std::to_string(number);
        switch (type) {
        case RegisterType::Attribute: return "va" + n;
        case RegisterType::Constant: return (_vertex ? "vc[" : "fc[") + n + "]";
        case RegisterType::Temporary: return (_vertex ? "vt" : "ft") + n;
        case RegisterType::Output: return _vertex ? "op" : "oc";
        case RegisterType::Varying: return "v" + n;
        case RegisterType::Sampler: return "fs" + n;
        }
        return {};
    }

    // `row` moves on to the following registers of a matrix. For an indirect source it joins the
    // offset: with index 2.7, offset 4 and row 1 the text floors the index to 2 and adds 5.0,
    // which reads vc[7]. The helper vcIndex is emitted by translateVertex alone, so this form
    // belongs to vertex programs.
    std::string operand(const SourceToken& source, int32_t row) const {
        if (!source.indirect) return registerName(source.type, source.number + row);
        const std::string index =
            registerName(source.indexType, source.number) + "." + COMPONENTS[source.indexComponent];
        return "vc[vcIndex(floor(" + index + ") + " + literal(source.indirectOffset + row) + ")]";
    }

    // The source read into the given lanes, e.g. "vt1.yw" for lanes x and z of swizzle y?w?.
    std::string read(const SourceToken& source, uint32_t lanes, int32_t row = 0) const {
        std::string swizzle = ".";
        for (int32_t lane = 0; lane < 4; ++lane) {
            if (lanes & (1u << lane)) swizzle += COMPONENTS[source.component(lane)];
        }
        return operand(source, row) + swizzle;
    }

    std::string statement(const ShaderInstruction& instruction) const {
        const SourceToken& a = instruction.sources[0];
        // Handled first because it writes no register. Only the x lane of the swizzled source is
        // tested, and a value of exactly zero keeps the fragment.
        if (instruction.opcode() == Opcode::Kil) return "    if (" + read(a, 1) + " < 0.0) discard;\n";
        // Lanes that the opcode cannot produce are cut from the write mask; when nothing is left,
        // the instruction has no effect and gets no line.
        const uint32_t lanes = instruction.destination.writeMask & instruction.info->resultMask;
        if (lanes == 0) return {};
        std::string target = registerName(instruction.destination.type, instruction.destination.number);
        if (lanes != XYZW) target += lanesSuffix(lanes);
        return "    " + target + " = " + expression(instruction, lanes) + ";\n";
    }

    std::string expression(const ShaderInstruction& instruction, uint32_t lanes) const {
        const SourceToken& a = instruction.sources[0];
        const SourceToken& b = instruction.sources[1];
        const int32_t size = std::popcount(lanes);
        // Both are read in the written lanes, so they have the width of the target. Opcodes that
        // need other lanes, such as the dot products, read their sources again.
        std::string x = read(a, lanes), y = read(b, lanes);
        const auto call = [](const char* f, const std::string& arg) {
            return std::string(f) + "(" + arg + ")";
        };
        const auto call2 = [](const char* f, const std::string& p, const std::string& q) {
            return std::string(f) + "(" + p + ", " + q + ")";
        };
        // GLSL's relational operators take scalars only, so wider operands go through the built-in
        // functions, which return a bvec. The constructor around them turns true and false into
        // 1.0 and 0.0, as in "vec2(lessThan(va0.xy, vc[0].xy))".
        const auto compare = [&](const char* op, const char* function) {
            return size == 1 ? "float(" + x + " " + op + " " + y + ")"
                             : vectorType(size) + "(" + call2(function, x, y) + ")";
        };
        // Repeats a scalar result in each written lane; a single lane needs no constructor.
        const auto splat = [&](const std::string& scalar) {
            return size == 1 ? scalar : vectorType(size) + "(" + scalar + ")";
        };
        // For functions that need their full input whatever the mask: the whole result is
        // computed, then the written lanes are picked. A cross product written to x and z ends in
        // ".xz".
        const auto narrowed = [&](const std::string& wide, uint32_t wideLanes) {
            return lanes == wideLanes ? wide : wide + lanesSuffix(lanes);
        };
        switch (instruction.opcode()) {
        case Opcode::Mov: return x;
        case Opcode::Add: return "(" + x + " + " + y + ")";
        case Opcode::Sub: return "(" + x + " - " + y + ")";
        case Opcode::Mul: return "(" + x + " * " + y + ")";
        case Opcode::Div: return guardedDivision(a, b, lanes);
        case Opcode::Rcp: return "(1.0 / " + x + ")";
        case Opcode::Min: return call2("min", x, y);
        case Opcode::Max: return call2("max", x, y);
        case Opcode::Frc: return call("fract", x);
        case Opcode::Sqt: return call("sqrt", x);
        case Opcode::Rsq: return call("inversesqrt", x);
        case Opcode::Pow: return call2("pow", x, y);
        case Opcode::Log: return call("log2", x);
        case Opcode::Exp: return call("exp2", x);
        case Opcode::Sin: return call("sin", x);
        case Opcode::Cos: return call("cos", x);
        case Opcode::Abs: return call("abs", x);
        case Opcode::Neg: return "(-" + x + ")";
        case Opcode::Sat: return "clamp(" + x + ", 0.0, 1.0)";
        case Opcode::Sge: return compare(">=", "greaterThanEqual");
        case Opcode::Slt: return compare("<", "lessThan");
        case Opcode::Seq: return compare("==", "equal");
        case Opcode::Sne: return compare("!=", "notEqual");
        case Opcode::Dp3: return splat(call2("dot", read(a, XYZ), read(b, XYZ)));
        case Opcode::Dp4: return splat(call2("dot", read(a, XYZW), read(b, XYZW)));
        // The length depends on all three lanes, so xyz is read even when fewer are written.
        case Opcode::Nrm: return narrowed(call("normalize", read(a, XYZ)), XYZ);
        case Opcode::Crs: return narrowed(call2("cross", read(a, XYZ), read(b, XYZ)), XYZ);
        case Opcode::M33: return matrix(instruction, lanes, XYZ);
        case Opcode::M34:
        // Both use rows of four lanes; how many rows are computed follows from the lanes written.
        case Opcode::M44: return matrix(instruction, lanes, XYZW);
        case Opcode::Tex: return narrowed(texture(instruction), XYZW);
        default: return {};
        }
    }

    // x / y lane by lane, but 0 / 0 is 0 as in ShaderVM: GLSL leaves it undefined, and a phone's GPU
    // may show whatever it makes of it where the interface un-premultiplies a transparent texel.
    // Only that case is guarded, so every other quotient (and the sign of an infinite one) stays.
    std::string guardedDivision(const SourceToken& a, const SourceToken& b, uint32_t lanes) const {
        std::string quotients;
        // Lane by lane because the condition of ?: must be a single bool in GLSL. Each lane gives
        // "(x == 0.0 && y == 0.0 ? 0.0 : x / y)", and several are joined in a vector constructor.
        for (int32_t lane = 0; lane < 4; ++lane) {
            if (!(lanes & (1u << lane))) continue;
            const std::string x = read(a, 1u << lane), y = read(b, 1u << lane);
            quotients.append(quotients.empty() ? "(" : ", (")
                .append(x)
                .append(" == 0.0 && ")
                .append(y)
                .append(" == 0.0 ? 0.0 : ")
                .append(x)
                .append(" / ")
                .append(y)
                .append(")");
        }
        const int32_t size = std::popcount(lanes);
        return size == 1 ? quotients : vectorType(size) + "(" + quotients + ")";
    }

    // One dot product per lane written, each with its own row of the matrix.
    std::string matrix(const ShaderInstruction& instruction, uint32_t lanes, uint32_t rowLanes) const {
        std::string dots;
        // The row number is also the destination lane, so a write to y alone emits one dot
        // product, with the second row.
        for (int32_t row = 0; row < 4; ++row) {
            if (!(lanes & (1u << row))) continue;
            dots += (dots.empty() ? "" : ", ") + std::string("dot(") +
                    read(instruction.sources[0], rowLanes) + ", " +
                    read(instruction.sources[1], rowLanes, row) + ")";
        }
        const int32_t size = std::popcount(lanes);
        return size == 1 ? dots : vectorType(size) + "(" + dots + ")";
    }

    std::string texture(const ShaderInstruction& instruction) const {
        const SamplerToken& sampler = instruction.sampler;
        const bool cube = sampler.dimension == SamplerDimension::Cube;
        std::string text = std::string(cube ? "textureCube(" : "texture2D(") +
                           registerName(RegisterType::Sampler, sampler.number) + ", " +
                           read(instruction.sources[0], cube ? XYZ : XY);
        // The bias is the optional third argument of the GLSL lookup, left out when it is zero.
        if (sampler.lodBias != 0) text += ", " + literal(sampler.lodBiasLevels());
        return text + ")";
    }

    bool _vertex;
    const ShaderBytecode& _program;
};

void declareEach(std::string& text, uint32_t used, const std::string& declaration, const char* name) {
    for (int32_t n = 0; n < 32; ++n) {
        if (used & (1u << n)) text += declaration + " " + name + std::to_string(n) + ";\n";
    }
}

// With the prefix "vec4 " the line declares a local; with an empty one it assigns to a varying
// declared before main.
void initialiseEach(std::string& text, uint32_t used, const std::string& prefix, const char* name) {
    for (int32_t n = 0; n < 32; ++n) {
        if (used & (1u << n)) text += "    " + prefix + name + std::to_string(n) + " = vec4(0.0);\n";
    }
}

void declareConstants(std::string& text, const char* name, int32_t count) {
    // GLSL has no arrays of length zero, so a stage without constants declares none.
    if (count > 0) text += "uniform vec4 " + std::string(name) + "[" + std::to_string(count) + "];\n";
}

} // namespace

GlslTranslator::GlslTranslator(const ShaderBytecode& vertex, const ShaderBytecode& fragment) {
    if (vertex.stage() != ShaderStage::Vertex || fragment.stage() != ShaderStage::Fragment)
        throw ShaderBytecodeError(
            "shader bytecode: a vertex and a fragment program are needed, in that order");
    const Usage vertexUsage = scan(vertex), fragmentUsage = scan(fragment);
    _vertexConstants = vertexUsage.constantCount;
    _fragmentConstants = fragmentUsage.constantCount;
    _attributes = vertexUsage.of(RegisterType::Attribute);
    // A varying that the fragment program reads must be declared by the vertex shader even if the
    // vertex program does not write it. These members have to be set before the translate calls
    // below, which read them.
    _varyings = vertexUsage.of(RegisterType::Varying) | fragmentUsage.of(RegisterType::Varying);
    _vertexShader = translateVertex(vertex, false);
    _vertexShaderFlipped = translateVertex(vertex, true);
    _fragmentShader = translateFragment(fragment);
}

std::string GlslTranslator::translateVertex(const ShaderBytecode& vertex, bool renderToTexture) const {
    const Usage usage = scan(vertex);
    std::string text = "#version 100\nprecision highp float;\n";
    declareEach(text, _attributes, "attribute vec4", "va");
    declareConstants(text, "vc", _vertexConstants);
    declareEach(text, _varyings, "varying vec4", "v");
    if (usage.indirect) {
        const std::string last =
            literal(ShaderBytecode::registerCount(ShaderStage::Vertex, RegisterType::Constant) - 1);
        // Clamps the index to the declared array. The upper limit is applied while the value is
        // still a float, so a huge index is cut down before the conversion to int; a negative one
        // gives 0.
        text += "int vcIndex(float i) { return i >= 0.0 ? int(min(i, " + last + ")) : 0; }\n";
    }
    text += "void main() {\n";
    initialiseEach(text, usage.of(RegisterType::Temporary), "vec4 ", "vt");
    text += "    vec4 op = vec4(0.0);\n";
    // Covers the varyings that only the fragment program uses, so they arrive there as zero.
    initialiseEach(text, _varyings, "", "v");
    text += StageWriter(vertex).statements();
    // After GL's division by w, z * 2 - w maps depth 0 to -1 and depth 1 (z equal to w) to 1.
    text += std::string("    gl_Position = vec4(op.x, ") + (renderToTexture ? "-op.y" : "op.y") +
            ", op.z * 2.0 - op.w, op.w);\n}\n";
    return text;
}

std::string GlslTranslator::translateFragment(const ShaderBytecode& fragment) const {
    const Usage usage = scan(fragment);
    // High precision is optional in GL ES 2 fragment shaders, so the text falls back to mediump
    // where the macro is not defined.
    std::string text = "#version 100\n#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\n"
                       "precision mediump float;\n#endif\n";
    declareConstants(text, "fc", _fragmentConstants);
    // Taken from the program's sampler table and not from the scan, because the declaration needs
    // the dimension as well as the number.
    for (int32_t n = 0; n < ShaderBytecode::SAMPLER_COUNT; ++n) {
        const ShaderBytecode::SamplerUse& sampler = fragment.samplers()[static_cast<size_t>(n)];
        if (sampler.used)
            text += std::string("uniform ") +
                    (sampler.token.dimension == SamplerDimension::Cube ? "samplerCube" : "sampler2D") +
                    " fs" + std::to_string(n) + ";\n";
    }
    // Only what this stage reads; GLSL lets the vertex shader declare varyings that the fragment
    // shader leaves out.
    declareEach(text, usage.of(RegisterType::Varying), "varying vec4", "v");
    text += "void main() {\n";
    initialiseEach(text, usage.of(RegisterType::Temporary), "vec4 ", "ft");
    text += "    vec4 oc = vec4(0.0);\n";
    text += StageWriter(fragment).statements();
    text += "    gl_FragColor = oc;\n}\n";
    return text;
}

} // namespace platform
