/*
 * Checks which strings count as well-formed links and what the recording opener does with them. A
 * table runs isWellFormed over accepted and refused forms; a second test shows that open keeps the
 * good link and turns the bad one into a debug line.
 */
#include "platform/Links.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/headless/RecordingDebugOutput.h"
#include "platform/headless/RecordingLinks.h"

struct LinkCase {
    std::string url;
    bool wellFormed;
};

class LinkForms : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkForms, AreToldApart) {
    EXPECT_EQ(platform::Links::isWellFormed(GetParam().url), GetParam().wellFormed);
}

INSTANTIATE_TEST_SUITE_P(Table, LinkForms,
                         testing::Values(LinkCase{"https://example.org/a?b=c", true},
                                         LinkCase{"market://details?id=org.example.lumadex", true},
                                         LinkCase{"mailto:someone@example.org", true},
                                         LinkCase{"x-app+v1.2:go", true}, LinkCase{"", false},
                                         LinkCase{"example.org", false}, LinkCase{":nothing", false},
                                         LinkCase{"https:", false}, LinkCase{"1http://a", false},
                                         LinkCase{"ht tp://a", false}, LinkCase{"https://a b", false},
                                         LinkCase{"https://a\nb", false}, LinkCase{"https://a\x7f", false},
                                         LinkCase{"https://" + std::string(2041, 'a'), false},
                                         LinkCase{"https://" + std::string(2040, 'a'), true}));

TEST(RecordingLinks, KeepsWellFormedLinksAndRefusesOthersWithADebugLine) {
    platform::RecordingDebugOutput output;
    platform::RecordingLinks links(output);
    links.open("https://example.org");
    // Has no colon and so no scheme.
    links.open("javascript alert(1)");
    EXPECT_THAT(links.opened(), testing::ElementsAre("https://example.org"));
    EXPECT_THAT(output.lines(), testing::ElementsAre("link refused: javascript alert(1)"));
}
