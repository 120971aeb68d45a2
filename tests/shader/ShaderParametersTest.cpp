/*
 * Checks how shader constants are packed into four-component registers and how their values are
 * changed later. A store hands out references that carry a register number, an offset and a
 * swizzle, while the numbers lie in one flat list with four entries per register. The
 * parameterized test makes a series of allocations, compares each reference, then compares the
 * whole list. The remaining tests write through references and cover their limits, including
 * writes past the end of the list and a reference that outlives the caller's own pointer to the
 * store.
 */
#include "orvik/shader/ShaderParameters.h"

#include <vector>

#include <gtest/gtest.h>

#include "orvik/math/M44.h"
#include "orvik/shader/ShaderAssembler.h"
#include "orvik/shader/ShaderError.h"

namespace {

using Ref = ShaderRegisterReference;

// Row r, column c holds 10 (r + 1) + c + 1, so each entry tells where it came from.
M44 numberedMatrix() {
    M44 m;
    m.M00 = 11, m.M01 = 12, m.M02 = 13, m.M03 = 14;
    m.M10 = 21, m.M11 = 22, m.M12 = 23, m.M13 = 24;
    m.M20 = 31, m.M21 = 32, m.M22 = 33, m.M23 = 34;
    m.M30 = 41, m.M31 = 42, m.M32 = 43, m.M33 = 44;
    return m;
}

// An allocation by its values: 1 to 4 values call float1 to float4; 16 calls float16 with
// numberedMatrix(); none calls float16 without a matrix.
Ref allocate(ShaderParameters& store, const std::vector<double>& v) {
    switch (v.size()) {
    case 0: return store.float16();
    case 1: return store.float1(v[0]);
    case 2: return store.float2(v[0], v[1]);
    case 3: return store.float3(v[0], v[1], v[2]);
    case 4: return store.float4(v[0], v[1], v[2], v[3]);
    // Meant for the 16-value case. The values in the list are not read here; the matrix is
    // numberedMatrix(), so the case must list the same numbers.
    default: {
        const M44 m = numberedMatrix();
        // The matrix is a local that ends with this block, so its address is good only during the
        // call.
        return store.float16(&m);
    }
    }
}

// Where a constant must land: its register, its first component there, and the packed swizzle that
// reads it.
struct Placed {
    int32_t registerNumber, offset, swizzle;
};

// One placement belongs to each allocation, in the same order; the test indexes both lists with
// one counter and does not compare their lengths. The values are the whole store after the last
// allocation, unused components included as 0.
struct PackingCase {
    const char* name;
    std::vector<std::vector<double>> allocations;
    std::vector<Placed> placed;
    std::vector<double> values;
};

// Found by GoogleTest when it prints a parameter, so failures show the case name instead of raw
// bytes.
void PrintTo(const PackingCase& testCase, std::ostream* os) { *os << testCase.name; }

class ShaderParametersPackingTest : public testing::TestWithParam<PackingCase> {};

TEST_P(ShaderParametersPackingTest, PlacesConstantsAndKeepsTheirValues) {
    const PackingCase& c = GetParam();
    auto store = ShaderParameters::create();
    for (size_t i = 0; i < c.allocations.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "allocation " << i);
        const Ref constant = allocate(*store, c.allocations[i]);
        // An empty list stands for a matrix without values, which still has size 16.
        const auto size = static_cast<int32_t>(c.allocations[i].empty() ? 16 : c.allocations[i].size());
        EXPECT_EQ(constant.registerType, ShaderAssembler::REG_CONSTANT);
        // The mask is 15 whatever the size; only size, offset and swizzle tell which components
        // belong to the constant.
        EXPECT_EQ(constant.writeMask, 15);
        EXPECT_EQ(constant.owner, store);
        EXPECT_EQ(constant.size, size);
        EXPECT_EQ(constant.registerNumber, c.placed[i].registerNumber);
        EXPECT_EQ(constant.offset, c.placed[i].offset);
        EXPECT_EQ(constant.swizzle, c.placed[i].swizzle);
    }
    // Checked after the last allocation, because a later small constant can fill room left in an
    // earlier register.
    EXPECT_EQ(store->values, c.values);
}

const std::vector<double> matrixRows = {11, 12, 13, 14, 21, 22, 23, 24, 31, 32, 33, 34, 41, 42, 43, 44};

std::vector<double> concat(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// In these swizzles component i reads offset + (i mod size). A pair at offset 1 reads y, z, y, z:
// 1 + 2 * 4 + 1 * 16 + 2 * 64 = 153. A triple at offset 0 reads x, y, z, x, which is 36. In the
// third case the triple does not fit after the pair and opens register 1, yet 6 and 7 still go
// into components 2 and 3 of register 0. The names become parts of test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Packing, ShaderParametersPackingTest,
                         testing::Values(PackingCase{"ScalarFillsTheLastComponentOfAVector",
                                                     {{1, 2, 3}, {4}},
                                                     {{0, 0, 36}, {0, 3, 255}},
                                                     {1, 2, 3, 4}},
                                         PackingCase{"ScalarsAndAPairShareOneRegister",
                                                     {{1}, {2}, {3, 4}},
                                                     {{0, 0, 0}, {0, 1, 85}, {0, 2, 238}},
                                                     {1, 2, 3, 4}},
                                         PackingCase{"TooLargeForTheFreeRoomTakesTheNextRegister",
                                                     {{1, 2}, {3, 4, 5}, {6}, {7}},
                                                     {{0, 0, 68}, {1, 0, 36}, {0, 2, 170}, {0, 3, 255}},
                                                     {1, 2, 6, 7, 3, 4, 5, 0}},
                                         PackingCase{"OffsetOneSwizzles",
                                                     {{1}, {2, 3}, {4}, {5, 6, 7}},
                                                     {{0, 0, 0}, {0, 1, 153}, {0, 3, 255}, {1, 0, 36}},
                                                     {1, 2, 3, 4, 5, 6, 7, 0}},
                                         PackingCase{"ThreeAfterAScalarAtOffsetOne",
                                                     {{1}, {2, 3, 4}},
                                                     {{0, 0, 0}, {0, 1, 121}},
                                                     {1, 2, 3, 4}},
                                         PackingCase{"FourComponentsAlwaysTakeANewRegister",
                                                     {{1}, {2, 3, 4, 5}, {6}},
                                                     {{0, 0, 0}, {1, 0, 228}, {0, 1, 85}},
                                                     {1, 6, 0, 0, 2, 3, 4, 5}},
                                         PackingCase{"MatrixTakesFourRegistersRowByRowAndIsNeverPackedInto",
                                                     {{1}, matrixRows, {2}, {3, 4, 5}},
                                                     {{0, 0, 0}, {1, 0, 228}, {0, 1, 85}, {5, 0, 36}},
                                                     concat(concat({1, 2, 0, 0}, matrixRows), {3, 4, 5, 0})},
                                         PackingCase{"MatrixWithoutValuesLeavesFourRegistersOfZeros",
                                                     {{1}, {}},
                                                     {{0, 0, 0}, {1, 0, 228}},
                                                     concat({1, 0, 0, 0}, std::vector<double>(16, 0.0))}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ShaderParametersTest, SetValueWritesAtMostTheConstantsSize) {
    auto store = ShaderParameters::create();
    Ref vector3 = store->float3(0, 0, 0);
    store->float4(0, 0, 0, 0);
    // Five values for a constant of size 3: the last two are dropped, so the free fourth component
    // and the next register stay 0.
    vector3.setValue({1, 2, 3, 4, 5});
    EXPECT_EQ(store->values, (std::vector<double>{1, 2, 3, 0, 0, 0, 0, 0}));
    // A shorter list changes only the leading components; 2 and 3 remain from the write before.
    vector3.setValue({7});
    EXPECT_EQ(store->values, (std::vector<double>{7, 2, 3, 0, 0, 0, 0, 0}));
}

TEST(ShaderParametersTest, FixedCountSettersIgnoreTheSizeAndRunIntoTheNextRegister) {
    auto store = ShaderParameters::create();
    store->float1(9);
    // Lands at register 0, offset 1, which is index 1 of the flat list.
    Ref vector3 = store->float3(0, 0, 0);
    store->float4(0, 0, 0, 0);
    // Four values from index 1 fill indices 1 to 4, so the last one lands in the first component
    // of the float4 in register 1.
    vector3.setValue4(1, 2, 3, 4);
    EXPECT_EQ(store->values, (std::vector<double>{9, 1, 2, 3, 4, 0, 0, 0}));
    // Both calls start again at index 1: the pair writes 5 and 6, then the single value replaces
    // the 5 with 8. Chaining does not advance the position.
    vector3.setValue2(5, 6).setValue1(8);
    EXPECT_EQ(store->values, (std::vector<double>{9, 8, 6, 3, 4, 0, 0, 0}));
}

TEST(ShaderParametersTest, WritesPastTheEndOfTheStoreFailAndChangeNothing) {
    auto store = ShaderParameters::create();
    store->float3(1, 2, 3);
    // Takes the last free component, so it sits at index 3 of a list of four and has nothing after
    // it.
    Ref scalar = store->float1(4);
    // The first of the two values would still fit at index 3. That the 4 survives shows the room
    // is checked before anything is written.
    EXPECT_THROW(scalar.setValue2(5, 6), ShaderError);
    EXPECT_THROW(scalar.setMatrix(numberedMatrix()), ShaderError);
    EXPECT_EQ(store->values, (std::vector<double>{1, 2, 3, 4}));
}

TEST(ShaderParametersTest, SetMatrixRewritesTheFourRegistersRowByRow) {
    auto store = ShaderParameters::create();
    Ref matrix = store->float16();
    matrix.setMatrix(numberedMatrix());
    EXPECT_EQ(store->values, matrixRows);
}

TEST(ShaderParametersTest, AConstantKeepsItsStoreAliveAfterTheStoreIsDropped) {
    auto store = ShaderParameters::create();
    Ref pair = store->float2(1, 2);
    // A weak pointer watches the store without owning it; a second shared pointer would keep it
    // alive and defeat the test.
    const std::weak_ptr<ShaderParameters> watched = store;
    // From here the reference's owner field is the last thing that holds the store.
    store.reset();
    pair.setValue2(3, 4);
    // Stops the test here if the store is gone, since lock() would then give a null pointer to the
    // next line.
    ASSERT_FALSE(watched.expired());
    EXPECT_EQ(watched.lock()->values, (std::vector<double>{3, 4, 0, 0}));
}

} // namespace
