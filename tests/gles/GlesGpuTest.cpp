#include <gtest/gtest.h>

#include "gles/GlesTestContext.h"
#include "shader/ShaderBytecodeTestWriter.h"

namespace {

using namespace platform;

TEST(GlesGpu, ReportsTheDriver) {
    auto gpu = GlesTestContext::instance().makeGpu();
    EXPECT_NE(gpu->driverInfo().find("OpenGL ES"), std::string::npos) << gpu->driverInfo();
}

}  // namespace
