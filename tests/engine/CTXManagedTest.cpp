/*
 * Checks how CTXManaged objects enter and leave the registry of the global CTX, and how their
 * retain count is guarded. The fixture resets CTX before and after each test, so registry entries
 * of one test can't be seen by the next.
 */
#include "orvik/resources/CTXManaged.h"

#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "orvik/CTX.h"
#include "orvik/OrvikError.h"

namespace {

class CTXManagedTest : public testing::Test {
protected:
    CTXManagedTest() { CTX::resetForTests(); }
    ~CTXManagedTest() override { CTX::resetForTests(); }

    static bool registered(const CTXManaged& managed) {
        const auto& list = CTX::ctx().managedList();
        return std::find(list.begin(), list.end(), &managed) != list.end();
    }
};

void expectWrongReleaseCount(const std::function<void()>& action) {
    try {
        action();
        ADD_FAILURE() << "release succeeded";
    } catch (const OrvikError& error) {
        EXPECT_STREQ(error.what(), "Wrong release count exception");
    }
}

TEST_F(CTXManagedTest, StandsInTheRegistryFromConstructionUntilDispose) {
    CTXManaged first;
    CTXManaged second;
    EXPECT_TRUE(registered(first));
    EXPECT_TRUE(registered(second));
    first.dispose();
    EXPECT_FALSE(registered(first));
    EXPECT_TRUE(registered(second));
    // A second dispose must have no effect, above all not remove another object's entry.
    first.dispose();
    EXPECT_TRUE(registered(second));
}

TEST_F(CTXManagedTest, DestructionLeavesTheRegistry) {
    auto managed = std::make_unique<CTXManaged>();
    // The address is only compared after the object is gone, never dereferenced.
    const CTXManaged* address = managed.get();
    managed.reset();
    const auto& list = CTX::ctx().managedList();
    EXPECT_EQ(std::find(list.begin(), list.end(), address), list.end());
}

TEST_F(CTXManagedTest, ReleaseBeyondTheRetainsFailsAndTheCountStaysZero) {
    CTXManaged managed;
    expectWrongReleaseCount([&] { managed.release(); });

    EXPECT_EQ(&managed.retain().retain(), &managed);
    EXPECT_EQ(&managed.release(), &managed);
    managed.release();
    expectWrongReleaseCount([&] { managed.release(); });

    // The failed release must have left the count at 0: from -1, this retain would reach only 0
    // and the release after it would throw.
    managed.retain();
    managed.release();
    expectWrongReleaseCount([&] { managed.release(); });
}

} // namespace
