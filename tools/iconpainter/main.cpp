// iconpainter <output folder> [<preview.png>]
// iconpainter --app-icons <output folder>
// Paints the game's icons, text-button face, circle and connection strip into the folder, and
// optionally a preview of them as the game draws them; or the browser game's home-screen icons.
#include "AppIcon.h"
#include "GlowPainter.h"
#include "IconPainter.h"
#include "PngFile.h"
#include "PreviewSheet.h"

#include <exception>
#include <iostream>
#include <string>

namespace {

// The circle and the connection strip are painted once and shared by all three sizes. File names
// are appended directly to `folder`, so it must already end in a slash, as main passes it.
void paintAppIcons(const std::string& folder) {
    const Raster circle = GlowPainter::circle();
    const Raster connection = GlowPainter::connection();
    const AppIcon icon(circle, connection);
    icon.write(folder + "icon-192.png", 192, false);
    icon.write(folder + "icon-512.png", 512, false);
    icon.write(folder + "icon-maskable-512.png", 512, true);
    std::cout << "painted 3 app icons into " << folder << "\n";
}

} // namespace

int main(int argc, char** argv) {
    // Both three-argument forms have the same count, so only the first argument tells the flag
    // from an output folder. The count is tested first, which keeps argv[1] from being read when
    // it is absent.
    const bool appIcons = argc == 3 && std::string(argv[1]) == "--app-icons";
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: iconpainter <output folder> [<preview.png>]\n"
                     "       iconpainter --app-icons <output folder>\n";
        // Status 2 marks a wrong command line; 1 is kept for a failure while painting or writing.
        return 2;
    }
    try {
        if (appIcons) {
            paintAppIcons(std::string(argv[2]) + "/");
            return 0;
        }
        const std::string folder = std::string(argv[1]) + "/";
        auto icons = IconPainter::icons();
        auto face = IconPainter::buttonFace();
        PngFile::writeWhiteWithAlpha(folder + face.file, face.alpha);
        for (const auto& image : icons) {
            PngFile::writeWhiteWithAlpha(folder + image.file, image.alpha);
        }
        Raster circle = GlowPainter::circle();
        Raster connection = GlowPainter::connection();
        PngFile::writeGrey(folder + "circle.png", circle);
        PngFile::writeGrey(folder + "connection.png", connection);
        // The 3 stands for the button face, the circle and the connection strip. The icons must be
        // counted here, before they are moved into the preview.
        std::cout << "painted " << icons.size() + 3 << " images into " << folder << "\n";
        if (argc == 3) {
            // The images are handed over by move, so nothing may read them after this. The preview
            // path is used as given, not placed inside the output folder.
            PreviewSheet(std::move(icons), std::move(face), std::move(circle), std::move(connection))
                .write(argv[2]);
            std::cout << "preview in " << argv[2] << "\n";
        }
    } catch (const std::exception& error) {
        std::cerr << "iconpainter: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
