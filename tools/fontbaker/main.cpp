// fontbaker <font.ttf> <pixel size> <output folder> <name>
// Bakes the game's font and prints how wide its texts come out, in font units.
#include "FontBaker.h"

#include "game/Text.h"
#include "orvik/gui/BitmapFont.h"
#include "orvik/math/V3.h"

#include <exception>
#include <iostream>
#include <string>

namespace {

// Keeps the widest text seen so far. The comparison is strict, so the first of equally wide texts
// stays, and a text of zero width is never recorded.
struct Widest {
    double width = 0;
    std::string text;

    void consider(const BitmapFont& font, const std::string& candidate) {
        V3 size;
        font.calcSize(candidate, size);
        if (size.x > width) {
            width = size.x;
            text = candidate;
        }
    }
};

// Loads the descriptor text back through BitmapFont and measures with that, so the report also
// shows that the baked text can be read. The three results cover all languages together: any text
// at all, the mode titles and the button labels, the last two being the widest strings a title or
// button must hold.
void reportWidths(const BMFontDescriptor& descriptor) {
    BitmapFont font;
    font.load(nullptr, descriptor.text());
    Widest anyText;
    Widest title;
    Widest label;
    for (const std::string_view language : Text::LANGUAGE_CODES) {
        const Text t(language);
        for (const auto field : Text::FIELDS) {
            anyText.consider(font, t.*field);
        }
        for (const std::string& mode : {t.easyMode, t.normalMode, t.hardMode}) {
            title.consider(font, mode);
        }
        for (const std::string& button : {t.yes, t.later, t.no}) {
            label.consider(font, button);
        }
    }
    std::cout << "widest text " << anyText.width << " (" << anyText.text << ")\n"
              << "widest mode title " << title.width << " (" << title.text << ")\n"
              << "widest button label " << label.width << " (" << label.text << ")\n";
}

} // namespace

int main(int argc, char** argv) {
    // Wrong usage exits with 2 and a failed bake with 1, so a calling script can tell them apart.
    if (argc != 5) {
        std::cerr << "usage: fontbaker <font.ttf> <pixel size> <output folder> <name>\n";
        return 2;
    }
    try {
        // std::stoi throws for a size that is not a number, and that exception ends in the handler
        // below like those of the baker.
        const BMFontDescriptor font = FontBaker::bake(argv[1], std::stoi(argv[2]), argv[3], argv[4]);
        std::cout << "baked " << font.chars.size() << " characters and " << font.kernings.size()
                  << " kerning pairs of " << font.face << " at " << font.size << " px on a " << font.scaleW
                  << "x" << font.scaleH << " page, line height " << font.lineHeight << "\n";
        // Runs after both files are written, so an error while measuring still exits with 1 but
        // leaves them in place.
        reportWidths(font);
    } catch (const std::exception& error) {
        std::cerr << "fontbaker: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
