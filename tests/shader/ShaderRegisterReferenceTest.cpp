/*
 * Checks references to shader registers that belong to no constant store: how they are made, how
 * views such as xy derive from them, and what copying does. A view names the same register with
 * its own mask and swizzle, and is made once and kept by the reference it was asked of. Setting
 * values needs a store, so it fails here.
 */
#include "orvik/shader/ShaderRegisterReference.h"

#include <gtest/gtest.h>

#include "orvik/shader/ShaderAssembler.h"
#include "orvik/shader/ShaderError.h"

namespace {

using Ref = ShaderRegisterReference;

// Also checks what references without a store have in common: no owner, size 4 and offset 0.
void expectShape(const Ref& ref, int32_t type, int32_t number, int32_t mask, int32_t swizzle) {
    EXPECT_EQ(ref.registerType, type);
    EXPECT_EQ(ref.registerNumber, number);
    EXPECT_EQ(ref.writeMask, mask);
    EXPECT_EQ(ref.swizzle, swizzle);
    EXPECT_EQ(ref.owner, nullptr);
    EXPECT_EQ(ref.size, 4);
    EXPECT_EQ(ref.offset, 0);
}

TEST(ShaderRegisterReferenceTest, FactoriesSetTypeNumberMaskAndSwizzle) {
    struct Case {
        Ref ref;
        int32_t type, number, mask, swizzle;
    };
    // Types are written as plain numbers to pin the values of the constants. attribute() takes a
    // number and a swizzle but no mask, and varying(1.7) shows that a fractional number is cut to
    // 1.
    const Case cases[] = {
        {Ref(ShaderAssembler::REG_OUTPUT), 3, 0, 15, 228},
        {Ref(ShaderAssembler::REG_VARYING, 2, 3, 68), 4, 2, 3, 68},
        {Ref::attribute(), 0, 0, 15, 228},
        {Ref::attribute(3, 27), 0, 3, 15, 27},
        {Ref::temp(), 2, 0, 15, 228},
        {Ref::temp(5, 7, 0), 2, 5, 7, 0},
        {Ref::varying(1.7), 4, 1, 15, 228},
        {Ref::varying(2, 12, 238), 4, 2, 12, 238},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " number " << c.number);
        expectShape(c.ref, c.type, c.number, c.mask, c.swizzle);
    }
}

TEST(ShaderRegisterReferenceTest, ViewsKeepTheRegisterWithTheirOwnMaskAndSwizzle) {
    struct Case {
        const char* name;
        const Ref& (Ref::*view)() const;
        int32_t mask, swizzle;
    };
    // A pair repeats its components: xy reads x, y, x, y = 0 + 4 + 0 + 64 = 68, with mask 1 + 2 =
    // 3. zwxy writes all four but reads z, w, x, y = 2 + 12 + 0 + 64 = 78.
    const Case cases[] = {
        {"x", &Ref::x, 1, 0},      {"y", &Ref::y, 2, 85},         {"z", &Ref::z, 4, 170},
        {"w", &Ref::w, 8, 255},    {"xy", &Ref::xy, 3, 68},       {"xz", &Ref::xz, 5, 136},
        {"yz", &Ref::yz, 6, 153},  {"yw", &Ref::yw, 10, 221},     {"zw", &Ref::zw, 12, 238},
        {"xyz", &Ref::xyz, 7, 36}, {"xyzw", &Ref::xyzw, 15, 228}, {"zwxy", &Ref::zwxy, 15, 78},
    };
    // Mask 1 and swizzle 0 differ from nearly all views, so a view that combined its swizzle with
    // the original's would show: y must give 85, not 0.
    const Ref temp = Ref::temp(6, 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref& view = (temp.*c.view)();
        expectShape(view, ShaderAssembler::REG_TEMPORARY, 6, c.mask, c.swizzle);
        EXPECT_EQ(&(temp.*c.view)(), &view) << "made once, then the same object";
    }
}

TEST(ShaderRegisterReferenceTest, ACopyNamesTheSameRegisterWithItsOwnViews) {
    const Ref original = Ref::varying(3, 7, 36);
    // Asked for before the copy is made, so the original already holds a view that a careless copy
    // would share.
    const Ref& originalView = original.xy();
    const Ref copy = original;
    expectShape(copy, ShaderAssembler::REG_VARYING, 3, 7, 36);
    EXPECT_NE(&copy.xy(), &originalView);
    expectShape(copy.xy(), ShaderAssembler::REG_VARYING, 3, 3, 68);
}

TEST(ShaderRegisterReferenceTest, SettingValuesWithoutAStoreFails) {
    Ref temp = Ref::temp(1);
    EXPECT_THROW(temp.setValue1(1), ShaderError);
    EXPECT_THROW(temp.setValue({1, 2}), ShaderError);
}

} // namespace
