/*
 * Checks that math, shader and GUI errors can all be caught as OrvikError with their message
 * intact.
 */
#include "orvik/OrvikError.h"
#include "orvik/gui/GuiError.h"
#include "orvik/math/MathError.h"
#include "orvik/shader/ShaderError.h"

#include <gtest/gtest.h>

namespace {

// One catch clause takes every engine error, with its fixed text.
template <class Error>
void expectCaughtAsOrvikError() {
    try {
        throw Error("non-invertible matrix");
    } catch (const OrvikError& error) {
        EXPECT_STREQ(error.what(), "non-invertible matrix");
        return;
    }
    ADD_FAILURE() << "not an OrvikError";
}

TEST(OrvikError, IsTheRootOfTheEngineErrors) {
    expectCaughtAsOrvikError<MathError>();
    expectCaughtAsOrvikError<ShaderError>();
    expectCaughtAsOrvikError<GuiError>();
}

} // namespace
