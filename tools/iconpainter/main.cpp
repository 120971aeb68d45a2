// iconpainter <output folder> [<preview.png>]
// Paints the game's icons, text-button face, circle and connection strip into the folder, and
// optionally a preview of them as the game draws them.
#include "GlowPainter.h"
#include "IconPainter.h"
#include "PngFile.h"
#include "PreviewSheet.h"

#include <exception>
#include <iostream>
#include <string>

// Paints and saves the images first and builds the preview from the same objects afterwards, so a
// failed preview leaves the finished images in place. Returns 2 for a wrong number of arguments, 1
// when an exception ends the work and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: iconpainter <output folder> [<preview.png>]\n";
        return 2;
    }
    try {
        // The folder is only joined to the file names and is not created here, so it must already
        // exist.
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
        // The 3 are the face, the circle and the connection. The count has to be read before the
        // icons are moved into the preview.
        std::cout << "painted " << icons.size() + 3 << " images into " << folder << "\n";
        if (argc == 3) {
            PreviewSheet(std::move(icons), std::move(face), std::move(circle),
                         std::move(connection))
                .write(argv[2]);
            std::cout << "preview in " << argv[2] << "\n";
        }
    } catch (const std::exception& error) {
        std::cerr << "iconpainter: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
