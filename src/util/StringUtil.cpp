#include "util/StringUtil.h"

namespace {

std::size_t countCharacters(const std::string& text) {
    std::size_t count = 0;
    for (const char byte : text) {
        // Continuation bytes of a UTF-8 sequence do not start a character.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

} // namespace

std::string StringUtil::padRight(const std::string& str, std::size_t len, const std::string& pad) {
    std::string result;
    appendPadRight(result, str, len, pad);
    return result;
}

void StringUtil::appendPadRight(std::string& out, const std::string& str, std::size_t len,
                                const std::string& pad) {
    out += str;
    const std::size_t padCharacters = countCharacters(pad);
    // A pad without characters would never lengthen the text.
    if (padCharacters == 0) {
        return;
    }
    for (std::size_t characters = countCharacters(str); characters < len; characters += padCharacters) {
        out += pad;
    }
}
