/*
 * Tests the mesh class from its vertex layout to its GPU buffers, shape builders, JSON loading and
 * ray picking. Vertices and triangles are written into lists on the CPU; update or bind turns them
 * into buffers, and draw uses what was uploaded. The recording GPU logs those steps as text, with
 * buffers numbered in the order they are made, so the expected strings depend on the order of
 * creation in each test. Builders and loaders are checked by reading the lists back directly.
 */
#include "orvik/resources/CTXMesh.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "engine/TestHost.h"
#include "orvik/CTX.h"
#include "orvik/math/MathError.h"
#include "orvik/resources/CTXShaderProgram.h"
#include "orvik/resources/ResourceError.h"

namespace {

using platform::RecordingGpu;
using platform::VertexFormat;
using Op = RecordingGpu::Op;
using Triangles = std::vector<uint32_t>;
using Values = std::vector<double>;

// A program that claims to read the attributes it is told to; it draws nothing itself.
class AttributeProbe : public CTXShaderProgram {
public:
    // Set by a test before it binds the probe; they decide which attributes a mesh's bind connects
    // beyond the position.
    bool normal = false, rgba = false, uv = false, param1 = false;

    bool isUsingNormal() const override { return normal; }
    bool isUsingRGBA() const override { return rgba; }
    bool isUsingUV() const override { return uv; }
    bool isUsingParam1() const override { return param1; }

protected:
    void compileFragmentProgram() override { mov().out().ref(ShaderRegisterReference::temp(0)); }
    void compileVertexProgram() override { mov().out().ref(ShaderRegisterReference::attribute(0)); }
};

class CTXMeshTest : public testing::Test {
protected:
    // Drops the calls recorded while the engine started, so that counts and buffer uploads in a
    // test are its own.
    CTXMeshTest() { gpu.clearCalls(); }
    // The engine is reset while the host is still alive, since members are destroyed after this
    // body.
    ~CTXMeshTest() override { CTX::resetForTests(); }

    static Values data(const CTXMesh& mesh) { return {mesh.vertexData().begin(), mesh.vertexData().end()}; }
    // Floats from..to of the vertex list.
    static Values slice(const CTXMesh& mesh, std::size_t from, std::size_t to) {
        const auto all = mesh.vertexData();
        return {all.begin() + static_cast<std::ptrdiff_t>(from),
                all.begin() + static_cast<std::ptrdiff_t>(to)};
    }
    static void expectNear(const Values& actual, const Values& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
        }
    }
    Triangles indices(const CTXMesh& mesh) const {
        return {mesh.indexArray().begin(), mesh.indexArray().end()};
    }
    // Matches by prefix, so a name may be cut short: "vertexBuffer#1.upload" finds the uploads of
    // that one buffer.
    std::vector<std::string> callsOf(const std::string& name) const {
        std::vector<std::string> found;
        for (const std::string& call : gpu.calls()) {
            if (call.rfind(name, 0) == 0) {
                found.push_back(call);
            }
        }
        return found;
    }
    // Only the counts matter to its callers. Every triangle names vertices 0 to 2, so at least
    // three vertices are needed for the indices to be valid.
    static void fill(CTXMesh& mesh, int32_t vertices, int32_t triangles) {
        for (int32_t i = 0; i < vertices; ++i) {
            mesh.pushNamedData(i, 0, 0);
        }
        for (int32_t i = 0; i < triangles; ++i) {
            mesh.pushTriangle(0, 1, 2);
        }
    }

    TestHost host;
    // Must stay below host, as members are initialised in order and this one starts the engine on
    // it.
    RecordingGpu& gpu = host.startEngine();
};

TEST_F(CTXMeshTest, LayoutsPlaceTheAttributesInOrderWithTheirSlotsAndMasks) {
    struct Case {
        bool normals, rgba, uv;
        int32_t param1;
        // The sum of the floats present: 3 for the position, 3 for a normal, 4 for a colour, 2 for
        // texture coordinates, plus param1.
        int32_t size;
        // offset, slot and mask per attribute (position, normal, rgba, uv, param1); -1 when absent
        std::array<std::array<int32_t, 3>, 5> attributes;
    };
    constexpr std::array<int32_t, 3> NONE = {-1, -1, -1};
    // Slots and offsets close up over absent attributes. With colour and texture coordinates but
    // no normal, colour sits at float 3 in slot 1 and the coordinates at float 7 in slot 2. A mask
    // has one low bit set per float: 1, 3, 7 or 15 for one to four.
    const Case cases[] = {
        {false, false, false, 0, 3, {{{0, 0, 7}, NONE, NONE, NONE, NONE}}},
        {true, true, true, 0, 12, {{{0, 0, 7}, {3, 1, 7}, {6, 2, 15}, {10, 3, 3}, NONE}}},
        {false, true, true, 0, 9, {{{0, 0, 7}, NONE, {3, 1, 15}, {7, 2, 3}, NONE}}},
        {false, false, true, 0, 5, {{{0, 0, 7}, NONE, NONE, {3, 1, 3}, NONE}}},
        {false, false, false, 2, 5, {{{0, 0, 7}, NONE, NONE, NONE, {3, 1, 3}}}},
        {true, false, false, 1, 7, {{{0, 0, 7}, {3, 1, 7}, NONE, NONE, {6, 2, 1}}}},
        {true, true, true, 4, 16, {{{0, 0, 7}, {3, 1, 7}, {6, 2, 15}, {10, 3, 3}, {12, 4, 15}}}},
    };
    // A shader that reads everything leaves it to the mesh alone which slots get bound.
    AttributeProbe all;
    all.normal = all.rgba = all.uv = all.param1 = true;
    all.bind();
    for (const Case& c : cases) {
        CTXMesh mesh(c.normals, c.rgba, c.uv, c.param1);
        EXPECT_EQ(mesh.vertexSize(), c.size);
        const ShaderRegisterReference* refs[] = {mesh.xyzRef(), mesh.normalRef(), mesh.rgbaRef(),
                                                 mesh.uvRef(), mesh.param1Ref()};
        // The float count is cast to a VertexFormat below, so this relies on the enumeration's
        // values being the number of floats.
        const int32_t floats[] = {3, 3, 4, 2, c.param1};
        // One vertex, filled up with zeros, and one triangle give bind something to make buffers
        // from.
        mesh.pushData({1}).pushTriangle(0, 0, 0);
        // Unbinds the previous case's slots, so that a buffer found in a slot was put there by
        // this mesh.
        CTX::ctx().clearAllBinds();
        mesh.bind();
        for (int a = 0; a < 5; ++a) {
            const auto [offset, slot, mask] = c.attributes[static_cast<std::size_t>(a)];
            if (slot < 0) {
                EXPECT_EQ(refs[a], nullptr) << c.size << " attribute " << a;
                continue;
            }
            ASSERT_NE(refs[a], nullptr) << c.size << " attribute " << a;
            EXPECT_EQ(refs[a]->registerType, 0);
            EXPECT_EQ(refs[a]->registerNumber, slot);
            EXPECT_EQ(refs[a]->writeMask, mask);
            EXPECT_EQ(refs[a]->swizzle, 228);
            const RecordingGpu::VertexSlot& bound = gpu.vertexSlot(slot);
            EXPECT_NE(bound.buffer, nullptr) << c.size << " attribute " << a;
            EXPECT_EQ(bound.bufferOffset, offset) << c.size << " attribute " << a;
            EXPECT_EQ(bound.format, static_cast<VertexFormat>(floats[a])) << c.size << " attribute " << a;
        }
    }
    // param1 can have at most four floats; the table above goes up to that limit.
    EXPECT_THROW(CTXMesh(false, false, false, 5), ResourceError);
}

TEST_F(CTXMeshTest, WritersStoreExactlyOneVertexOfTheLayout) {
    CTXMesh uvOnly(false, false, true);
    // The arguments run position, normal, colour, texture coordinates. This layout stores the
    // first and last group and drops the nines and the colour.
    uvOnly.pushNamedData(1, 2, 3, 9, 9, 9, 0.5, 0.5, 0.5, 1, 0.25, 0.75);
    EXPECT_EQ(data(uvOnly), (Values{1, 2, 3, 0.25, 0.75}));

    CTXMesh five(false, false, false, 2);
    // Both lists end up as five floats: the short one is filled with zeros and the long one is cut
    // after the fifth value.
    five.pushData({1, 2}).pushData({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(data(five), (Values{1, 2, 0, 0, 0, 1, 2, 3, 4, 5}));
    five.pushNamedData(7, 8, 9, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(five.lastVertexId(), 2);
    // Vertex 2 starts at float 2 * 5 = 10. A named write has no argument for param1, so floats 13
    // and 14 are zero.
    EXPECT_EQ(data(five)[10], 7);
    EXPECT_EQ(data(five)[13], 0);

    CTXMesh nine(false, true, true);
    nine.pushData({5, 5, 5, 5, 5, 5, 5, 5, 5}).pushNamedData();
    // Writing three floats clears the rest of the vertex: the fives pushed before are expected to
    // be gone.
    nine.setData3(0, 1, 2, 3);
    EXPECT_EQ(slice(nine, 0, 9), (Values{1, 2, 3, 0, 0, 0, 0, 0, 0}));
    nine.setNamedData(1, 1, 2, 3, 7, 7, 7, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6);
    EXPECT_EQ(slice(nine, 9, nine.vertexData().size()), (Values{1, 2, 3, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6}));
    nine.setData(1, {4, 4});
    EXPECT_EQ(slice(nine, 9, nine.vertexData().size()), (Values{4, 4, 0, 0, 0, 0, 0, 0, 0}));

    CTXMesh sixteen(true, true, true, 4);
    sixteen.pushNamedData().pushNamedData();
    // Vertex 1 begins at float 16, one whole vertex in. The lambda reads the list anew on each
    // call, so it sees the latest write.
    const auto vertex1 = [&] { return slice(sixteen, 16, sixteen.vertexData().size()); };
    sixteen.setData10(1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    EXPECT_EQ(vertex1(), (Values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 0, 0, 0}));
    sixteen.setData9(1, 1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(vertex1()[8], 9);
    EXPECT_EQ(vertex1()[9], 0);
    // Writes to both vertices in one chain; the check of float 3 at the end shows that later
    // writes to vertex 1 leave vertex 0 as it was.
    sixteen.setData5(1, 1, 2, 3, 4, 5).setData4(0, 1, 2, 3, 4);
    EXPECT_EQ(vertex1(), (Values{1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    sixteen.setData2(1, 8, 9);
    EXPECT_EQ(vertex1()[1], 9);
    EXPECT_EQ(vertex1()[2], 0);
    sixteen.setData1(1, 6);
    EXPECT_EQ(vertex1(), (Values{6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data(sixteen)[3], 4);

    // The mesh has vertices 0 and 1. Unlike the indices given to pushTriangle, a negative vertex
    // number is refused here, not counted from the end.
    EXPECT_THROW(nine.setData(2, {1}), ResourceError);
    EXPECT_THROW(nine.setNamedData(-1), ResourceError);
}

TEST_F(CTXMeshTest, NegativeTriangleIndicesCountBackFromTheLastVertex) {
    CTXMesh mesh;
    mesh.pushNamedData().pushNamedData().pushNamedData().pushNamedData();
    // With four vertices, -1 is vertex 3 and -4 is vertex 0, so (-1, -2, -3) is stored as 3, 2, 1.
    // Both kinds can be mixed in one triangle. The conversion happens at the push, so vertices
    // added later do not shift it.
    mesh.pushTriangle(-1, -2, -3).pushTriangle(-1, -3, -4).pushTriangle(0, -1, 2);
    EXPECT_EQ(indices(mesh), (Triangles{3, 2, 1, 3, 1, 0, 0, 3, 2}));
    // setTriangle stores the indices as given, even 5 to 7 in a mesh of four vertices. What it
    // does check is the triangle number: 3 is refused below because only 0 to 2 exist.
    mesh.setTriangle(1, 5, 6, 7);
    EXPECT_EQ(indices(mesh), (Triangles{3, 2, 1, 5, 6, 7, 0, 3, 2}));
    EXPECT_EQ(mesh.triCount(), 3);
    EXPECT_THROW(mesh.setTriangle(3, 0, 0, 0), ResourceError);
}

TEST_F(CTXMeshTest, TheBoundingBoxFollowsThePositionsWrittenWithIt) {
    CTXMesh mesh;
    mesh.pushData({1, 2, 3}).pushNamedData(-1, 5, 0);
    EXPECT_EQ(mesh.aabox.min.x, -1);
    EXPECT_EQ(mesh.aabox.max.y, 5);
    EXPECT_EQ(mesh.aabox.max.z, 3);
    // setData moves the vertex without touching the box, so max.x stays at 1 and not 100.
    mesh.setData(0, {100, 100, 100});
    EXPECT_EQ(mesh.aabox.max.x, 1);
    // Vertex 0 was the one at x = 1, and it is now at 0, yet max.x remains 1: rewriting a vertex
    // does not shrink the box.
    mesh.setNamedData(0, 0, 0, 0);
    EXPECT_EQ(mesh.aabox.max.x, 1);
    EXPECT_EQ(mesh.aabox.min.z, 0);
    mesh.reset();
    EXPECT_EQ(mesh.triCount(), 0);
    EXPECT_EQ(mesh.lastVertexId(), -1);
    // The first position after a reset defines the box alone; had the old one survived, min.x
    // would still be -1.
    mesh.pushData({7, 8, 9});
    EXPECT_EQ(mesh.aabox.min.x, 7);
    EXPECT_EQ(mesh.aabox.max.z, 9);
}

TEST_F(CTXMeshTest, BuffersOnlyGrowAndShorterListsUploadTheirOwnPart) {
    CTXMesh mesh(false, false, true);
    // 20 vertices of five floats, and 4 * 3 = 12 indices. Both kinds of buffer share one
    // numbering, so the vertex buffer is #1 and the index buffer #2.
    fill(mesh, 20, 4);
    mesh.update();
    EXPECT_EQ(callsOf("createVertexBuffer"),
              (std::vector<std::string>{"createVertexBuffer(vertexBuffer#1, 20, 5)"}));
    gpu.clearCalls();

    // Ten vertices and six indices fit in the buffers already made: nothing is created or
    // disposed, and each upload covers only the part in use.
    mesh.reset();
    fill(mesh, 10, 2);
    mesh.update();
    EXPECT_EQ(gpu.count(Op::CreateVertexBuffer) + gpu.count(Op::CreateIndexBuffer) + gpu.count(Op::Dispose),
              0);
    EXPECT_EQ(callsOf("vertexBuffer#1.upload"),
              (std::vector<std::string>{"vertexBuffer#1.uploadFromVector(0, 10)"}));
    EXPECT_EQ(callsOf("indexBuffer#2.upload"),
              (std::vector<std::string>{"indexBuffer#2.uploadFromVector(0, 6)"}));
    gpu.clearCalls();

    // Adds to the ten vertices still in the list, which makes 30 and exceeds the buffer's 20. The
    // old buffer is disposed and #3 takes its place with room for 30.
    fill(mesh, 20, 0);
    // These flags upload the vertices and leave the indices alone, as the two counts at the end
    // check.
    mesh.update(false, true);
    EXPECT_EQ(gpu.count(Op::Dispose), 1);
    EXPECT_EQ(callsOf("createVertexBuffer"),
              (std::vector<std::string>{"createVertexBuffer(vertexBuffer#3, 30, 5)"}));
    EXPECT_EQ(gpu.count(Op::UploadIndices), 0);
    EXPECT_EQ(gpu.count(Op::UploadVertices), 1);
}

TEST_F(CTXMeshTest, DrawChecksTheTriangleCountAgainstTheUploadedIndices) {
    CTXMesh mesh;
    // Before anything has been uploaded, drawing and unbinding are allowed and reach the GPU with
    // no call at all.
    mesh.draw();
    mesh.clearBinds();
    EXPECT_EQ(gpu.calls().size(), 0u);

    fill(mesh, 3, 4);
    mesh.update();
    gpu.clearCalls();
    mesh.draw();
    // Starts at index 3 and draws three triangles, so it reads indices 3 to 11, exactly up to the
    // last of the twelve.
    mesh.draw(3, 3);
    EXPECT_EQ(callsOf("drawTriangles"), (std::vector<std::string>{"drawTriangles(indexBuffer#2, 0, 4)",
                                                                  "drawTriangles(indexBuffer#2, 3, 3)"}));
    gpu.clearCalls();
    // A try block is used because the message is checked as well as the type; ADD_FAILURE reports
    // a draw that did not throw.
    try {
        // Twelve triangles against twelve uploaded indices: the number has to be smaller, so the
        // call throws before it reaches the GPU.
        mesh.draw(0, 12);
        ADD_FAILURE() << "drew";
    } catch (const ResourceError& error) {
        EXPECT_STREQ(error.what(), "numTris must be smaller than indexCount");
    }
    EXPECT_EQ(gpu.count(Op::DrawTriangles), 0);
}

TEST_F(CTXMeshTest, BindMakesTheBuffersAndBindsWhatTheCurrentShaderReads) {
    CTXMesh mesh(true, true, true, 1);
    fill(mesh, 3, 1);
    // bind makes the missing buffers itself, without a call to update. No shader has been bound by
    // the test yet, and a single slot is set.
    mesh.bind();
    EXPECT_EQ(gpu.count(Op::CreateVertexBuffer), 1);
    EXPECT_EQ(gpu.count(Op::CreateIndexBuffer), 1);
    EXPECT_EQ(callsOf("setVertexBufferAt").size(), 1u);

    AttributeProbe shader;
    shader.uv = true;
    shader.param1 = true;
    shader.bind();
    gpu.clearCalls();
    // The slots keep the numbers of the mesh's layout even if the shader skips some: 0, 3 and 4,
    // with 1 and 2 left out. The offsets count the skipped floats too: 3 + 3 + 4 = 10 for the
    // texture coordinates, and 12 for param1.
    mesh.bind();
    EXPECT_EQ(gpu.count(Op::CreateVertexBuffer), 0);
    EXPECT_EQ(callsOf("setVertexBufferAt"),
              (std::vector<std::string>{"setVertexBufferAt(0, vertexBuffer#1, 0, Float3)",
                                        "setVertexBufferAt(3, vertexBuffer#1, 10, Float2)",
                                        "setVertexBufferAt(4, vertexBuffer#1, 12, Float1)"}));
    gpu.clearCalls();
    // Frees the same three slots that bind filled, and no others.
    mesh.clearBinds();
    EXPECT_EQ(callsOf("setVertexBufferAt"),
              (std::vector<std::string>{"setVertexBufferAt(0, none, 0, Float4)",
                                        "setVertexBufferAt(3, none, 0, Float4)",
                                        "setVertexBufferAt(4, none, 0, Float4)"}));
}

TEST_F(CTXMeshTest, ResetKeepsTheGpuBuffers) {
    CTXMesh mesh;
    fill(mesh, 3, 1);
    mesh.update();
    mesh.reset();
    // Uploading the emptied lists must not give up the buffers: the draw still names index buffer
    // #2, now with 0 triangles.
    mesh.update();
    mesh.draw();
    EXPECT_EQ(gpu.count(Op::Dispose), 0);
    EXPECT_EQ(callsOf("drawTriangles"), (std::vector<std::string>{"drawTriangles(indexBuffer#2, 0, 0)"}));
}

TEST_F(CTXMeshTest, QuadAndCircleBuilders) {
    const auto quad = CTXMesh::quad(true, true, true);
    EXPECT_EQ(indices(*quad), (Triangles{0, 2, 1, 0, 3, 2}));
    // The fourth flag reverses the winding: 0, 2, 1 becomes 0, 1, 2, while the vertices keep their
    // places.
    EXPECT_EQ(indices(*CTXMesh::quad(false, false, false, true)), (Triangles{0, 1, 2, 0, 2, 3}));
    // One vertex of the full layout: position, a normal towards -z, white, then the texture
    // coordinates. The second coordinate runs against y, so the corner at y = -1 has 1.
    EXPECT_EQ(slice(*quad, 0, 12), (Values{-1, -1, 0, 0, 0, -1, 1, 1, 1, 1, 0, 1}));
    EXPECT_EQ(data(*CTXMesh::quad(false, false, true)),
              (Values{-1, -1, 0, 0, 1, 1, -1, 0, 1, 1, 1, 1, 0, 1, 0, -1, 1, 0, 0, 0}));

    // A circle is a fan around vertex 0 with two triangles fewer than it has vertices: one for 3
    // and three for 5. No vertex lies at the centre.
    EXPECT_EQ(indices(*CTXMesh::circle(3)), (Triangles{0, 2, 1}));
    EXPECT_EQ(indices(*CTXMesh::circle(5, false, false, false, true)),
              (Triangles{0, 1, 2, 0, 2, 3, 0, 3, 4}));
    // Starts at the top and goes round by way of +x. The texture coordinates are (x + 1) / 2 and
    // (y + 1) / 2, so here the second one grows with y, unlike the quad's.
    expectNear(data(*CTXMesh::circle(4, false, false, true)),
               {0, 1, 0, 0.5, 1, 1, 0, 0, 1, 0.5, 0, -1, 0, 0.5, 0, -1, 0, 0, 0, 0.5});
}

TEST_F(CTXMeshTest, RingBuilder) {
    // Each step round the ring has an inner vertex with an even number and an outer one with the
    // next odd number. Two triangles join it to the following step, and the last step wraps round:
    // 6 and 7 connect to 0 and 1.
    EXPECT_EQ(indices(*CTXMesh::ring(4, 0.5)),
              (Triangles{3, 2, 1, 2, 0, 1, 5, 4, 3, 4, 2, 3, 7, 6, 5, 6, 4, 5, 1, 0, 7, 0, 6, 7}));
    EXPECT_EQ(indices(*CTXMesh::ring(2, 0.5, false, false, false, true)),
              (Triangles{1, 2, 3, 1, 0, 2, 3, 0, 1, 3, 2, 0}));
    // 16 steps give 32 vertices and 32 triangles. Vertex 8 belongs to step 4 of 16, hence the
    // quarter turn, and its floats begin at 8 * 5 = 40. Its first texture coordinate is (0.3 + 1)
    // / 2 = 0.65, so the texture spans the full circle and not the ring's width.
    const auto ring = CTXMesh::ring(16, 0.3, false, false, true);
    EXPECT_EQ(ring->vertexSize(), 5);
    EXPECT_EQ(ring->lastVertexId(), 31);
    EXPECT_EQ(ring->triCount(), 32);
    // Vertex 8 (inner) and 9 (outer) lie a quarter turn on, at +x.
    expectNear(slice(*ring, 40, 50), {0.3, 0, 0, 0.65, 0.5, 1, 0, 0, 1, 0.5});
}

TEST_F(CTXMeshTest, SphereBuilder) {
    // Six bands need seven rings of nine vertices, which makes 63. The ninth vertex closes the
    // ring on the first, so a band has eight quads, and 6 * 8 * 2 = 96 triangles.
    const auto sphere = CTXMesh::sphere(6, 9, true, false, true);
    EXPECT_EQ(sphere->lastVertexId(), 62);
    EXPECT_EQ(sphere->triCount(), 96);
    const Triangles triangles = indices(*sphere);
    EXPECT_EQ(Triangles(triangles.begin(), triangles.begin() + 12),
              (Triangles{9, 10, 0, 10, 1, 0, 10, 11, 1, 11, 2, 1}));
    EXPECT_EQ(Triangles(triangles.end() - 6, triangles.end()), (Triangles{61, 62, 52, 62, 53, 52}));
    // A vertex is eight floats here: position, normal and texture coordinates.
    const auto vertex = [&](int32_t i) {
        return slice(*sphere, 8 * static_cast<std::size_t>(i), 8 * static_cast<std::size_t>(i + 1));
    };
    // The south pole, then a point on the equator a quarter turn round.
    const Values south = vertex(0);
    EXPECT_NEAR(south[1], -2, 1e-12);
    EXPECT_NEAR(south[4], -1, 1e-12);
    // Ring 3 of 6 is the equator and step 2 of 8 a quarter turn, which gives the texture
    // coordinates 3 / 6 and 2 / 8. The position shows a radius of 2, while the normal has length
    // 1.
    expectNear(vertex(3 * 9 + 2), {2, 0, 0, 1, 0, 0, 0.5, 0.25});
    // The first and last vertex of a ring coincide.
    EXPECT_NEAR(vertex(27)[0], vertex(35)[0], 1e-12);
    EXPECT_NEAR(vertex(27)[2], vertex(35)[2], 1e-12);
    EXPECT_EQ(CTXMesh::sphere()->vertexSize(), 3);
}

TEST_F(CTXMeshTest, CubeBuilder) {
    const auto cube = CTXMesh::cube(true, true, true);
    // Four vertices for each of the six faces: a corner is stored three times, since every face
    // needs its own normal there.
    EXPECT_EQ(cube->lastVertexId(), 23);
    EXPECT_EQ(indices(*cube),
              (Triangles{0,  2,  1,  0,  3,  2,  5,  6,  4,  6,  7,  4,  9,  10, 8,  10, 11, 8,
                         12, 14, 13, 12, 15, 14, 16, 18, 17, 16, 19, 18, 20, 21, 22, 20, 22, 23}));
    const auto vertex = [&](int32_t i) {
        return slice(*cube, 12 * static_cast<std::size_t>(i), 12 * static_cast<std::size_t>(i + 1));
    };
    EXPECT_EQ(vertex(4), (Values{-1, 1, -1, 0, 1, 0, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(vertex(7), (Values{-1, 1, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0}));
    EXPECT_EQ(vertex(5), (Values{1, 1, -1, 0, 1, 0, 1, 1, 1, 1, 0, 1}));
    EXPECT_EQ(vertex(18), (Values{-1, 1, 1, -1, 0, 0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(vertex(23), (Values{1, 1, -1, 1, 0, 0, 1, 1, 1, 1, 0, 1}));
}

// A valid triangle with all parts but a colour. The tests below take a fresh copy and change one
// or two keys, so a failure can be traced to that change.
nlohmann::json triangleJson() {
    return nlohmann::json::parse(R"({
        "name": "tri", "pointcount": 3, "indexcnt": 3, "indexarray": [0, 1, 2],
        "points": [0, 0, 0, 1, 0, 0, 0, 1, 0],
        "normals": [0, 0, 1, 0, 0, 1, 0, 0, 1],
        "uvs": [0, 0, 1, 0, 0, 1]})");
}

TEST_F(CTXMeshTest, FromJsonSwapsTheLastTwoIndicesAndDefaultsTheColour) {
    // The last argument scales positions only: vertex 1 moves from x = 1 to 2, while its normal
    // stays at length 1. Its colour is white, as the JSON has none.
    const auto mesh = CTXMesh::fromJson(triangleJson(), true, true, true, 2);
    EXPECT_EQ(mesh->name, "tri");
    EXPECT_EQ(indices(*mesh), (Triangles{0, 2, 1}));
    EXPECT_EQ(slice(*mesh, 12, 24), (Values{2, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0}));

    auto coloured = triangleJson();
    coloured["rgba"] = {0.1, 0.2, 0.3, 0.4, 0, 0, 0, 0, 1, 1, 1, 1};
    // indexcnt is 3, so the trailing 9 is not read. -1 and -2 count back from the end, which gives
    // 2, 0, 1, and swapping the last two makes 2, 1, 0.
    coloured["indexarray"] = {-1, 0, -2, 9};
    EXPECT_EQ(data(*CTXMesh::fromJson(coloured, false, true)),
              (Values{0, 0, 0, 0.1, 0.2, 0.3, 0.4, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(indices(*CTXMesh::fromJson(coloured)), (Triangles{2, 1, 0}));
    // A null colour counts as an absent one: float 6, the alpha of vertex 0, is 1 again.
    coloured["rgba"] = nullptr;
    EXPECT_EQ(data(*CTXMesh::fromJson(coloured, false, true))[6], 1);
}

TEST_F(CTXMeshTest, FromJsonRejectsMissingOrMalformedParts) {
    const auto broken = [](const char* key, const nlohmann::json& value) {
        auto json = triangleJson();
        // A discarded value serves as the sign to remove the key, since null would be a value of
        // its own.
        if (value.is_discarded()) {
            json.erase(key);
        } else {
            json[key] = value;
        }
        return json;
    };
    const nlohmann::json missing(nlohmann::json::value_t::discarded);
    // Each case breaks one rule: a required list is missing, short or holds something other than
    // numbers, a count is negative, fractional or larger than its list, or an index is outside the
    // three vertices, such as 3 or -4. An indexcnt of 4 also does not make whole triangles. The
    // colour may be left out, but not given in part.
    const nlohmann::json cases[] = {
        broken("points", missing),
        broken("normals", missing),
        broken("uvs", missing),
        broken("points", {0, 0, 0, 1, 0, 0, 0, 1}),
        broken("uvs", {0, 0, 1, 0, 0, "x"}),
        broken("normals", "none"),
        broken("rgba", {1, 1, 1}),
        broken("pointcount", missing),
        broken("pointcount", -1),
        broken("pointcount", 1.5),
        broken("pointcount", 100000),
        broken("indexcnt", 4),
        broken("indexcnt", 6),
        broken("indexarray", {0, 1, 3}),
        broken("indexarray", {0, 1, -4}),
        broken("indexarray", {0, 1, "2"}),
        broken("indexarray", missing),
        nlohmann::json::array({1, 2}),
    };
    for (const auto& json : cases) {
        EXPECT_THROW(CTXMesh::fromJson(json, true, true, true), ResourceError) << json.dump();
    }
    // Empty or cut-off text, and a number too large for a double. Each has to come out as a
    // ResourceError, not as an exception of the JSON library.
    const char* texts[] = {"", "{", "{\"pointcount\": 3,", "[1, 2", "nul", "{\"points\": [1e999999]}"};
    for (const char* text : texts) {
        EXPECT_THROW(CTXMesh::fromJsonText(text), ResourceError) << text;
    }
    EXPECT_EQ(CTXMesh::fromJsonText(triangleJson().dump())->triCount(), 1);
}

TEST_F(CTXMeshTest, PickNearestFindsTheClosestTriangleAndItsTextureCoordinates) {
    CTXMesh mesh(false, false, true);
    // Two unit triangles, at z = 0 and z = 2.
    for (const double z : {0.0, 2.0}) {
        // The corners' texture coordinates equal their x and y, so a hit at (0.25, 0.5) must give
        // the same pair back. The negative indices name the three vertices just pushed.
        mesh.pushNamedData(0, 0, z, 0, 0, 0, 0, 0, 0, 0, 0, 0)
            .pushNamedData(1, 0, z, 0, 0, 0, 0, 0, 0, 0, 1, 0)
            .pushNamedData(0, 1, z, 0, 0, 0, 0, 0, 0, 0, 0, 1)
            .pushTriangle(-3, -2, -1);
    }
    Ray ray;
    // From z = 5 downwards, the triangle at z = 2 is met first, although the one at z = 0 was
    // added first.
    ray.setOriginXYZ(0.25, 0.5, 5).setDirectionXYZ(0, 0, -1);
    V3 out;
    V3 uv(9, 9, 9);
    EXPECT_EQ(mesh.pickNearest(ray, out, nullptr, &uv), &out);
    EXPECT_EQ(out.z, 2);
    EXPECT_NEAR(uv.x, 0.25, 1e-12);
    EXPECT_NEAR(uv.y, 0.5, 1e-12);

    M44 transform;
    // The ray is given in the outer space: x = 10.5 is (10.5 - 10) / 2 = 0.25 in the mesh, and y =
    // 1 is 0.5. It now comes from below, so z = 0 is the nearer hit, and the result is given in
    // the outer space again.
    transform.setTranslation(10, 0, 0).scale(2, 2, 2);
    ray.setOriginXYZ(10.5, 1, -5).setDirectionXYZ(0, 0, 1);
    ASSERT_NE(mesh.pickNearest(ray, out, &transform), nullptr);
    EXPECT_NEAR(out.x, 10.5, 1e-12);
    EXPECT_NEAR(out.z, 0, 1e-12);

    ray.setOriginXYZ(3, 3, 5);
    EXPECT_EQ(mesh.pickNearest(ray, out), nullptr);

    M44 singular;
    // A scale of 0 along x leaves a matrix without an inverse, which picking through a transform
    // needs.
    singular.scale(0, 1, 1);
    try {
        mesh.pickNearest(ray, out, &singular);
        ADD_FAILURE() << "picked";
    } catch (const MathError& error) {
        EXPECT_STREQ(error.what(), "non-invertible matrix");
    }

    CTXMesh plain;
    plain.pushData({0, 0, 0}).pushData({1, 0, 0}).pushData({0, 1, 0}).pushTriangle(0, 1, 2);
    ray.setOriginXYZ(0.25, 0.25, 1).setDirectionXYZ(0, 0, -1);
    // A mesh without texture coordinates still reports the hit but does not write to uv, so the 9
    // set here must survive.
    uv.setXYZ(9, 9, 9);
    EXPECT_NE(plain.pickNearest(ray, out, nullptr, &uv), nullptr);
    EXPECT_EQ(uv.x, 9);
}

TEST_F(CTXMeshTest, PickNearestTestsTheBoundingBoxOnlyAboveThirtyIndices) {
    // Ten triangles have 30 indices and eleven have 33, one on each side of the limit.
    for (const int32_t triangles : {10, 11}) {
        CTXMesh mesh;
        mesh.pushData({0, 0, 0}).pushData({1, 0, 0}).pushData({0, 1, 0});
        for (int32_t i = 0; i < triangles; ++i) {
            mesh.pushTriangle(0, 1, 2);
        }
        // Moved without the box: the triangle now lies outside it.
        mesh.setData3(0, 10, 10, 0).setData3(1, 11, 10, 0).setData3(2, 10, 11, 0);
        Ray ray;
        ray.setOriginXYZ(10.25, 10.25, 1).setDirectionXYZ(0, 0, -1);
        V3 out;
        // The ray hits the moved triangle itself but misses the outdated box. With 30 indices the
        // box is not consulted and the hit is found; with 33 the box rules the mesh out first.
        EXPECT_EQ(mesh.pickNearest(ray, out) != nullptr, triangles == 10) << triangles;
    }
}

TEST_F(CTXMeshTest, SphericalNormalsPointAwayFromTheCentre) {
    CTXMesh mesh(true);
    mesh.pushNamedData(1, 2, 3).pushNamedData(1, 5, 3).pushNamedData(4, 6, 3);
    // A normal is the position minus the centre, divided by its length: (4, 6, 3) gives (3, 4, 0)
    // / 5 = (0.6, 0.8, 0). The vertex on the centre itself has no direction and gets zeros, not
    // the result of a division by zero.
    mesh.sphericalNormals(1, 2, 3);
    expectNear(data(mesh), {1, 2, 3, 0, 0, 0, 1, 5, 3, 0, 1, 0, 4, 6, 3, 0.6, 0.8, 0});
    CTXMesh flat;
    flat.pushNamedData(1, 2, 3);
    // A layout without normals has nowhere to put them, so the call must leave the positions as
    // they are.
    flat.sphericalNormals();
    EXPECT_EQ(data(flat), (Values{1, 2, 3}));
}

} // namespace
