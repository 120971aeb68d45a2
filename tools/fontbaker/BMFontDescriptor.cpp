/*
 * Writes the descriptor's fields as BMFont text, one line per record, without checking or changing
 * them.
 */
#include "BMFontDescriptor.h"

#include <sstream>

std::string BMFontDescriptor::text() const {
    std::ostringstream out;
    out << "info face=\"" << face << "\" size=" << size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=" << padding << ','
        << padding << ',' << padding << ',' << padding << " spacing=" << spacing << ',' << spacing
        << " outline=0\n";
    // The single page here, the page line with id 0 and page=0 on each char must agree. The
    // channel values go with a page that keeps coverage in alpha and constant white in the colors.
    out << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << scaleW
        << " scaleH=" << scaleH << " pages=1 packed=0 alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4\n";
    out << "page id=0 file=\"" << pageFile << "\"\n";
    // Taken from the vector itself, so the count cannot differ from the lines that follow; the
    // same holds for kernings.
    out << "chars count=" << chars.size() << '\n';
    for (const Char& c : chars) {
        out << "char id=" << c.id << " x=" << c.x << " y=" << c.y << " width=" << c.width
            << " height=" << c.height << " xoffset=" << c.xoffset << " yoffset=" << c.yoffset
            << " xadvance=" << c.xadvance << " page=0 chnl=15\n";
    }
    out << "kernings count=" << kernings.size() << '\n';
    for (const Kerning& k : kernings) {
        out << "kerning first=" << k.first << " second=" << k.second << " amount=" << k.amount << '\n';
    }
    return out.str();
}
