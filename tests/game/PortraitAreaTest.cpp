/*
 * Checks that screens up to three quarters as wide as high keep their width, and wider ones get
 * 0.75 of the height: 1280 x 720 gives 540.
 */
#include "game/PortraitArea.h"

#include <gtest/gtest.h>

TEST(PortraitArea, PortraitScreensKeepTheirWidthOthersGetACentredPortraitArea) {
    struct Case {
        double w, h, expected;
    };
    for (const Case c :
         {Case{720, 1280, 720}, Case{360, 640, 360}, Case{1080, 1920, 1080}, Case{768, 1024, 768},
          Case{1000, 1000, 750}, Case{1280, 720, 540}, Case{1920, 1080, 810}, Case{0, 0, 0}}) {
        EXPECT_EQ(PortraitArea::width(c.w, c.h), c.expected) << c.w << " x " << c.h;
    }
}
