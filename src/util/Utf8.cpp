/*
 * Decodes UTF-8 one code point per call, moving the caller's index and giving REPLACEMENT for
 * malformed bytes instead of failing.
 */
#include "util/Utf8.h"

namespace {

struct SequenceForm {
    int continuationBytes;
    char32_t leadBits;
    char32_t smallest; // below it the sequence is overlong
};

// Refuses bytes that cannot start a longer sequence: continuation bytes and those from 0xF8 up.
bool formOf(unsigned char lead, SequenceForm& form) {
    if (lead >= 0xC0 && lead < 0xE0) {
        form = {1, lead & 0x1Fu, 0x80};
    } else if (lead >= 0xE0 && lead < 0xF0) {
        form = {2, lead & 0x0Fu, 0x800};
    } else if (lead >= 0xF0 && lead < 0xF8) {
        form = {3, lead & 0x07u, 0x10000};
    } else {
        return false;
    }
    return true;
}

bool isValidCodePoint(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

} // namespace

// i must be below text.size(). A malformed sequence moves i past its lead byte only, so decoding
// resumes at the very next byte and a loop still ends.
char32_t Utf8::next(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    ++i;
    if (lead < 0x80) {
        return lead;
    }
    SequenceForm form{};
    if (!formOf(lead, form) || text.size() - i < static_cast<std::size_t>(form.continuationBytes)) {
        return REPLACEMENT;
    }
    char32_t code = form.leadBits;
    for (int k = 0; k < form.continuationBytes; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if ((byte & 0xC0) != 0x80) {
            return REPLACEMENT;
        }
        // For E2 82 AC the code goes from 0x2 to 0x82 to 0x20AC, and i moves by three.
        code = (code << 6) | (byte & 0x3Fu);
    }
    if (code < form.smallest || !isValidCodePoint(code)) {
        return REPLACEMENT;
    }
    i += form.continuationBytes;
    return code;
}
